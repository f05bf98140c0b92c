// Sharing a picture with a message and a link. The desktop build's share sheet is a folder the player can
// find: each share writes its picture and its text (the message, a line break, a space and the link) into
// "shares" in the data folder under one time stamp, puts the text on the clipboard, and, with a window,
// hands the folder to the desktop's opener. The picture is the file named when it is a PNG (absolute, or
// under the assets folder); otherwise the game's own frame, where the share panel shows the result, the
// floor or the hero. The work starts one frame after the request, as the panels expect.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/frame/BehaviourEx.h"
#include "game/frame/ServiceControls.h"

namespace cq {

// What the latest share came to.
struct ShareResult {
    int serial = 0;  // grows with every share that finished, whether it worked or not
    bool ok = false;
    std::string picture;
    std::string text;
    std::string error;
};

class GeneralSharing final : public BehaviourEx, public ShareControl {
public:
    // Writes the frame on screen as a PNG; installed by the executable, which owns the window.
    using FrameCapture = std::function<bool(const std::string& path, std::string& error)>;
    // Shows a folder to the player.
    using Opener = std::function<void(const std::string& folder)>;
    // Puts the shared text where the player can paste it.
    using Clipboard = std::function<void(const std::string& text)>;

    using Shared = ShareResult;

    static void SetFrameCapture(FrameCapture capture) { _capture = std::move(capture); }
    static void SetOpener(Opener opener) { _opener = std::move(opener); }
    static void SetClipboard(Clipboard clipboard) { _clipboard = std::move(clipboard); }
    static std::string TempFile();
    static std::string SharesFolder();
    static const Shared& Last() { return _last; }

    void OnShareTextWithImage(const std::string& path, const std::string& message, const std::string& url) override;
    void LocalUpdate(float deltaTime) override;

private:
    struct Request {
        std::string path, message, url;
        bool waited = false;
    };
    void Share(const Request& request);
    bool WritePicture(const std::string& path, std::string& error);

    std::vector<Request> _requests;
    static inline FrameCapture _capture;
    static inline Opener _opener;
    static inline Clipboard _clipboard;
    static inline Shared _last;
};

}  // namespace cq
