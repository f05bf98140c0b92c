// The SDL backend: a resizable portrait window with an SDL renderer, or, headless, SDL's dummy video
// driver with the software renderer drawing into a 540×960 surface (whose pixels are the same from
// run to run, so frames can be compared). It turns SDL's mouse, finger, key, sensor and window events
// into the engine's input events and writes frames as PNG files.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Backend.h"
#include "engine/render/FontSet.h"
#include "engine/render/SdlCanvas.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct _SDL_Sensor;
union SDL_Event;

namespace eng {

struct SdlBackendOptions {
    bool headless = false;
    int width = 540;
    int height = 960;
    std::string title = "Cragmoor Quest";
    bool vsync = true;
};

class SdlBackend final : public Backend {
public:
    // Opens the window or the headless surface with the default fonts; nullptr with the reason in
    // `error` when SDL, the renderer or the text font cannot be had. A missing emoji font only warns. A
    // window needs a real display: SDL_VIDEODRIVER naming the dummy or offscreen driver is refused.
    static std::unique_ptr<SdlBackend> Open(const SdlBackendOptions& options, std::string& error);
    ~SdlBackend() override;

    // What to make of a window just opened: kept when it is on a real display and shown; on SDL's
    // offscreen or dummy driver (which X sometimes hands out when its connection stalls) or not shown,
    // tried once more on `realDriver`; after that attempt, a failure whose `reason` says why.
    enum class WindowVerdict { Keep, Retry, Fail };
    static WindowVerdict CheckWindow(const std::string& driver, bool shown, bool retried, std::string& reason);
    // The driver to ask for by name on a retry: SDL_VIDEODRIVER when it names one, else Wayland or X by
    // the session's variables; empty when none can be named.
    static std::string RealDriver(const char* requested, const char* waylandDisplay, const char* x11Display);

    // Handles events as they come until `seconds` have passed, sleeping in between; false for a quit
    // request. The owned frame loop calls it between frames.
    bool WaitForNextFrame(Input& input, double seconds);

    bool PollEvents(Input& input) override;
    Canvas& BeginFrame() override;
    void EndFrame() override;
    // Headless: the last finished frame, at any time. With a window: only between BeginFrame and
    // EndFrame, the frame as drawn so far (a shown frame's pixels are gone once presented).
    bool SavePng(const std::string& path, std::string& error) override;
    Vec2 Size() const override;
    bool IsHeadless() const override { return _headless; }
    // The system clipboard (headless: SDL's own, read back by ClipboardText); false with SDL's reason.
    bool SetClipboardText(const std::string& text, std::string& error);
    std::string ClipboardText() const;

    // Handles one SDL event as PollEvents does; false for a quit request.
    bool Translate(const SDL_Event& event, Input& input);
    FontSet& Fonts() { return *_fonts; }
    SdlCanvas& DrawingCanvas() { return *_canvas; }

private:
    SdlBackend() = default;
    bool OpenWindow(const SdlBackendOptions& options, std::string& error);
    int FingerId(std::int64_t sdlFinger, bool pressed);
    Vec2 WindowToPixels(int x, int y) const;

    bool _headless = false;
    bool _inFrame = false;
    bool _mouseDown = false;
    std::uint32_t _subsystems = 0;
    SDL_Window* _window = nullptr;
    SDL_Surface* _surface = nullptr;
    SDL_Renderer* _renderer = nullptr;
    _SDL_Sensor* _accelerometer = nullptr;
    std::unique_ptr<FontSet> _fonts;
    std::unique_ptr<SdlCanvas> _canvas;
    // SDL's finger ids are arbitrary 64-bit numbers; the game sees 0, 1, 2... lowest free first.
    std::unordered_map<std::int64_t, int> _fingers;
};

}  // namespace eng
