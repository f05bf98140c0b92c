/*
 * Turns queued requests into files on disk. OnShareTextWithImage only stores a request;
 * LocalUpdate picks it up on a later call and Share carries it out there and then. Share writes
 * the text first, and only if that worked lets WritePicture fill the temporary file, which is then
 * copied beside the text under the same stem. The hooks for capture, clipboard and opener are
 * static and may be unset, as is the result in _last shared by all instances.
 */
#include "game/services/GeneralSharing.h"

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/core/Printable.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Folders.h"
#include "game/frame/Log.h"

namespace cq {

namespace {

// The length 8 is passed for both sides, so the comparison covers the full PNG signature; a file
// holding nothing beyond it is refused.
bool IsPng(const std::string& bytes) { return bytes.size() > 8 && bytes.compare(0, 8, "\x89PNG\r\n\x1a\n", 8) == 0; }

// "share-20261224-231502", then "-2", "-3" ... when that name is taken.
std::string FreeStem(const std::string& folder) {
    const eng::LocalTime t = eng::Clock::Now();
    char stem[48];
    std::snprintf(stem, sizeof stem, "share-%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
    std::error_code ec;
    std::string name = stem;
    // Both extensions are tested so that picture and text can share one stem. With the error code
    // given, a failed check counts as "not there" instead of throwing, which ends the loop.
    for (int n = 2; std::filesystem::exists(folder + "/" + name + ".png", ec) || std::filesystem::exists(folder + "/" + name + ".txt", ec); ++n)
        name = std::string(stem) + "-" + std::to_string(n);
    return folder + "/" + name;
}

}  // namespace

std::string GeneralSharing::TempFile() { return eng::Folders::Cache() + "/shareImg_tmp.png"; }
std::string GeneralSharing::SharesFolder() { return eng::Folders::Data() + "/shares"; }

void GeneralSharing::OnShareTextWithImage(const std::string& path, const std::string& message, const std::string& url) {
    _requests.push_back({path, message, url, false});
}

void GeneralSharing::LocalUpdate(float) {
    if (_requests.empty()) return;
    // A request waits one frame, so the panel that asked is drawn before the picture is taken.
    std::vector<Request> due;
    // Due requests are moved out before any is shared, so a hook that queues another request
    // during Share cannot disturb this iteration.
    for (auto it = _requests.begin(); it != _requests.end();) {
        if (it->waited) {
            due.push_back(std::move(*it));
            it = _requests.erase(it);
        } else {
            it->waited = true;
            ++it;
        }
    }
    for (const Request& r : due) Share(r);
}

bool GeneralSharing::WritePicture(const std::string& path, std::string& error) {
    std::string bytes;
    const bool named = !path.empty() && (eng::AtomicFile::Read(path[0] == '/' ? path : eng::Folders::Assets() + "/" + path, bytes));
    std::error_code ec;
    // The old picture goes first, so a failed capture cannot leave an earlier share's image to be
    // copied. The named file has been read by now, so it may even be the temporary file itself.
    std::filesystem::remove(TempFile(), ec);
    if (named && IsPng(bytes)) return eng::AtomicFile::Write(TempFile(), bytes, error);
    if (named) Log::Info("share picture {0} is not a PNG; the game draws one instead", eng::Printable(path));
    if (!_capture) {
        error = "there is no screen to draw the picture from";
        return false;
    }
    return _capture(TempFile(), error);
}

void GeneralSharing::Share(const Request& request) {
    Shared result;
    result.serial = _last.serial + 1;
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(TempFile()).parent_path(), ec);
    std::filesystem::create_directories(SharesFolder(), ec);
    const std::string stem = FreeStem(SharesFolder());
    const std::string text = request.message + "\n " + request.url;
    std::string error;
    bool ok = eng::AtomicFile::Write(stem + ".txt", text, error);
    if (ok) result.text = stem + ".txt";
    std::string pictureError;
    if (ok && WritePicture(request.path, pictureError)) {
        std::string bytes;
        if (eng::AtomicFile::Read(TempFile(), bytes) && eng::AtomicFile::Write(stem + ".png", bytes, pictureError))
            result.picture = stem + ".png";
    }
    if (!ok) {
        result.error = error;
        Log::Error("share could not be written to {0}: {1}", SharesFolder(), error);
    } else if (result.picture.empty()) {
        // The text is shared anyway; the player is told the picture is missing.
        result.error = pictureError;
        Log::Warn("share without a picture: {0}", pictureError);
    }
    result.ok = ok;
    // Stored before the hooks run, so that they already see this share through Last().
    _last = result;
    if (ok && _clipboard) _clipboard(text);
    if (ok && _opener) _opener(SharesFolder());
}

}  // namespace cq
