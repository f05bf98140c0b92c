/*
 * Connects the engine to SDL: it opens a window or an in-memory surface, turns SDL events into
 * engine input, and presents or saves frames. Open works in a fixed order, from hints and
 * subsystems through window or surface and renderer to fonts and canvas, and stores each resource
 * as it is made, so the destructor can also clean up after an Open that stopped half-way.
 * PollEvents and WaitForNextFrame both send their events through Translate, which keeps the mouse
 * and finger state. Drawing happens between BeginFrame and EndFrame, and SavePng uses the same
 * flag to tell whether a frame is under way.
 */
#include "engine/sdl/SdlBackend.h"

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <cstring>

#include "engine/core/Console.h"
#include "engine/platform/AtomicFile.h"
#include "engine/render/ImageCodec.h"

namespace eng {
namespace {

// An SDL stream that appends to a string, so a PNG is encoded in memory and then replaces its file
// in one step.
SDL_RWops* StringWriter(std::string& out) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    // Only the address is stored, so the string must outlive the stream.
    rw->hidden.unknown.data1 = &out;
    rw->size = [](SDL_RWops* ctx) -> Sint64 { return static_cast<std::string*>(ctx->hidden.unknown.data1)->size(); };
    rw->seek = [](SDL_RWops* ctx, Sint64 offset, int whence) -> Sint64 {
        auto* s = static_cast<std::string*>(ctx->hidden.unknown.data1);
        // Only "where am I" questions: the encoder writes front to back.
        if ((whence == RW_SEEK_CUR || whence == RW_SEEK_END) && offset == 0) return static_cast<Sint64>(s->size());
        return SDL_SetError("seeking is not supported while writing a PNG");
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* ctx, const void* p, size_t size, size_t num) -> size_t {
        static_cast<std::string*>(ctx->hidden.unknown.data1)->append(static_cast<const char*>(p), size * num);
        // SDL expects the number of items, not bytes: size 4 and num 10 append 40 bytes and answer
        // 10.
        return num;
    };
    // Frees the stream alone; the encoded bytes stay in the caller's string.
    rw->close = [](SDL_RWops* ctx) -> int {
        SDL_FreeRW(ctx);
        return 0;
    };
    return rw;
}

// SDL's drivers that draw nowhere a player could see.
bool IsVirtualDriver(const char* name) {
    return SDL_strcasecmp(name, "dummy") == 0 || SDL_strcasecmp(name, "offscreen") == 0;
}

}  // namespace

// An empty driver name counts as virtual. For example, "x11" and shown gives Keep; "offscreen"
// gives Retry the first time and Fail once `retried` is true. `reason` is written only for Fail.
SdlBackend::WindowVerdict SdlBackend::CheckWindow(const std::string& driver, bool shown, bool retried,
                                                  std::string& reason) {
    const bool virtualDriver = driver.empty() || IsVirtualDriver(driver.c_str());
    if (!virtualDriver && shown) return WindowVerdict::Keep;
    if (!retried) return WindowVerdict::Retry;
    if (virtualDriver)
        reason = "the window came up on SDL's " + (driver.empty() ? std::string("unknown") : driver) +
                 " video driver twice, with nothing on the screen";
    else
        reason = "the window on the " + driver + " display was not shown";
    return WindowVerdict::Fail;
}

// A virtual driver in `requested` is passed over as if none were named. With no request, ":0" for
// X and "wayland-0" for Wayland, the answer is "x11".
std::string SdlBackend::RealDriver(const char* requested, const char* waylandDisplay, const char* x11Display) {
    if (requested && *requested && !IsVirtualDriver(requested))
        return requested;
    // SDL itself tries X first where both are offered.
    if (x11Display && *x11Display) return "x11";
    if (waylandDisplay && *waylandDisplay) return "wayland";
    return {};
}

bool SdlBackend::OpenWindow(const SdlBackendOptions& options, std::string& error) {
    // Runs at most twice: on the second pass `retried` is true, and CheckWindow then answers only
    // Keep or Fail.
    for (bool retried = false;; retried = true) {
        _window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                   options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!_window) {
            error = std::string("cannot open the window: ") + SDL_GetError();
            return false;
        }
        const char* current = SDL_GetCurrentVideoDriver();
        const std::string driver = current ? current : "";
        const bool shown = (SDL_GetWindowFlags(_window) & SDL_WINDOW_SHOWN) != 0;
        switch (CheckWindow(driver, shown, retried, error)) {
        case WindowVerdict::Keep:
            return true;
        // The window stays in _window, and the destructor closes it when Open gives up the
        // backend.
        case WindowVerdict::Fail:
            return false;
        case WindowVerdict::Retry:
            break;
        }
        const std::string real = RealDriver(SDL_getenv("SDL_VIDEODRIVER"), SDL_getenv("WAYLAND_DISPLAY"), SDL_getenv("DISPLAY"));
        // The window belongs to the video subsystem, so it must go before that is shut down below.
        SDL_DestroyWindow(_window);
        _window = nullptr;
        if (real.empty()) {
            error = "the window came up on SDL's " + driver + " video driver, and no display is named to try again";
            return false;
        }
        Console::Write(LogType::Warning, "the window came up on SDL's " + driver + " video driver; trying " + real + " again");
        // SDL picks its driver when video starts, so changing it takes a full stop and restart.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        // Override priority is needed for the hint to win over an SDL_VIDEODRIVER set in the
        // environment.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, real.c_str(), SDL_HINT_OVERRIDE);
        const int started = SDL_InitSubSystem(SDL_INIT_VIDEO);
        // Reset whether or not the start worked, so the forced name does not stick to later starts
        // in this process.
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        if (started != 0) {
            error = "cannot start SDL video on " + real + ": " + SDL_GetError();
            // Video was quit above and did not come back, so its bit is dropped to keep the
            // destructor from quitting it once more.
            _subsystems &= ~static_cast<std::uint32_t>(SDL_INIT_VIDEO);
            return false;
        }
    }
}

std::unique_ptr<SdlBackend> SdlBackend::Open(const SdlBackendOptions& options, std::string& error) {
    // From here on an early return destroys `b`, whose destructor releases whatever has been
    // stored so far.
    std::unique_ptr<SdlBackend> b(new SdlBackend());
    b->_headless = options.headless;
    if (options.width <= 0 || options.height <= 0) {
        error = "window size must be positive, not " + std::to_string(options.width) + "x" +
                std::to_string(options.height);
        return nullptr;
    }
    // The back button reaches the game as a key instead of closing the app.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // A software renderer's window goes straight to the display, not through an OpenGL texture whose
    // driver would take longer to load than the game does to start.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Headless runs never touch a display, even where one exists. The hint is put back afterwards so
    // that a window opened later in the same process gets the real driver.
    bool forceDummy = options.headless && !SDL_WasInit(SDL_INIT_VIDEO);
    // Skipped when video is already running, because the driver has been chosen by then and the
    // hint would change nothing.
    if (forceDummy) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    const char* requested = SDL_getenv("SDL_VIDEODRIVER");
    if (!options.headless && requested && IsVirtualDriver(requested)) {
        error = std::string("SDL_VIDEODRIVER=") + requested + " has no display";
        return nullptr;
    }
    int started = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    if (forceDummy) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (started != 0) {
        error = std::string(options.headless ? "cannot start SDL video: " : "no display could be opened: ") + SDL_GetError();
        return nullptr;
    }
    b->_subsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;
    if (!options.headless && SDL_InitSubSystem(SDL_INIT_SENSOR) == 0) {
        // Recorded only after a successful start, so the destructor quits just what was started.
        // Without sensor support the backend still opens, with no accelerometer.
        b->_subsystems |= SDL_INIT_SENSOR;
        // Ends at the first accelerometer that opens; one that fails to open leaves the pointer
        // null and the search goes on.
        for (int i = 0; i < SDL_NumSensors() && !b->_accelerometer; ++i)
            if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) b->_accelerometer = SDL_SensorOpen(i);
    }

    if (options.headless) {
        // If the surface cannot be made, the renderer stays null too, and the shared check below
        // reports SDL's reason.
        b->_surface = SDL_CreateRGBSurfaceWithFormat(0, options.width, options.height, 32, SDL_PIXELFORMAT_ARGB8888);
        b->_renderer = b->_surface ? SDL_CreateSoftwareRenderer(b->_surface) : nullptr;
    } else {
        if (!b->OpenWindow(options, error)) return nullptr;
        Uint32 flags = SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
        b->_renderer = SDL_CreateRenderer(b->_window, -1, flags);
        // Falls back to software drawing when no accelerated renderer is to be had; the vsync flag
        // is not asked for then.
        if (!b->_renderer) b->_renderer = SDL_CreateRenderer(b->_window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!b->_renderer) {
        error = std::string("cannot create a renderer: ") + SDL_GetError();
        return nullptr;
    }
    std::string fontError;
    b->_fonts = FontSet::OpenDefault(fontError);
    if (!b->_fonts) {
        error = fontError;
        return nullptr;
    }
    // Text left in fontError although the fonts did open is a warning, not a failure.
    if (!fontError.empty()) Console::Write(LogType::Warning, fontError);
    b->_canvas = std::make_unique<SdlCanvas>(b->_renderer, *b->_fonts);
    return b;
}

SdlBackend::~SdlBackend() {
    // The order matters: the canvas was built on the renderer and fonts, the renderer draws into
    // the surface or window, and all of them need SDL running, so the subsystems stop last. The
    // null checks cover a backend that was only partly opened.
    _canvas.reset();
    _fonts.reset();
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_surface) SDL_FreeSurface(_surface);
    if (_window) SDL_DestroyWindow(_window);
    if (_accelerometer) SDL_SensorClose(_accelerometer);
    if (_subsystems) SDL_QuitSubSystem(_subsystems);
}

Vec2 SdlBackend::Size() const { return _canvas->Size(); }

// SDL gives mouse positions in window units, which differ from pixels on high-density displays.
// With a 540x960 window and a 1080x1920 canvas, (100, 200) becomes (200, 400). Without a window
// the position passes unchanged.
Vec2 SdlBackend::WindowToPixels(int x, int y) const {
    if (!_window) return {static_cast<float>(x), static_cast<float>(y)};
    int ww = 0, wh = 0;
    SDL_GetWindowSize(_window, &ww, &wh);
    Vec2 size = Size();
    // A window side of 0 gives a factor of 1 instead of a division by zero.
    float sx = ww > 0 ? size.x / ww : 1, sy = wh > 0 ? size.y / wh : 1;
    return {x * sx, y * sy};
}

// Gives the small id for an SDL finger, making one only on a press. A move or lift from an unknown
// finger, such as one still held when losing focus emptied the map, answers -1. If ids 0 and 1 are
// in use and 0 lifts, the next new finger gets 0 again.
int SdlBackend::FingerId(std::int64_t sdlFinger, bool pressed) {
    auto it = _fingers.find(sdlFinger);
    if (it != _fingers.end()) return it->second;
    if (!pressed) return -1;
    auto taken = [&](int id) {
        for (auto& [sdl, v] : _fingers)
            if (v == id) return true;
        return false;
    };
    int id = 0;
    while (taken(id)) ++id;
    _fingers[sdlFinger] = id;
    return id;
}

// Only SDL_QUIT answers false; events that are ignored still answer true.
bool SdlBackend::Translate(const SDL_Event& e, Input& input) {
    switch (e.type) {
    case SDL_QUIT:
        return false;
    case SDL_WINDOWEVENT:
        // The window's picture was lost or no longer fits: the next frame is drawn whether or not it changed.
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
            e.window.event == SDL_WINDOWEVENT_SHOWN || e.window.event == SDL_WINDOWEVENT_RESTORED)
            _canvas->Invalidate();
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            // Releases that happen outside the window never arrive: let go of everything now.
            if (_mouseDown) input.Push(InputEvent::Cancel(kMousePointerId));
            for (auto& [sdl, id] : _fingers) input.Push(InputEvent::Cancel(id));
            // With the state cleared, a late button release or finger movement of a cancelled
            // press is ignored below.
            _mouseDown = false;
            _fingers.clear();
        }
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // Touches come as finger events; SDL's mouse copies of them would count each press twice.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
        if (e.type == SDL_MOUSEBUTTONDOWN) {
            _mouseDown = true;
            input.Push(InputEvent::Down(kMousePointerId, WindowToPixels(e.button.x, e.button.y)));
        } else if (_mouseDown) {
            // Reached only if a press was recorded, so a release whose press was already cancelled
            // is not sent as a second ending.
            _mouseDown = false;
            input.Push(InputEvent::Up(kMousePointerId, WindowToPixels(e.button.x, e.button.y)));
        }
        return true;
    case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID && _mouseDown)
            input.Push(InputEvent::Move(kMousePointerId, WindowToPixels(e.motion.x, e.motion.y)));
        return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        bool down = e.type == SDL_FINGERDOWN;
        int id = FingerId(e.tfinger.fingerId, down);
        if (id < 0) return true;
        Vec2 size = Size();
        // SDL reports touches as fractions of the window, so 0.5 across a width of 1080 is pixel
        // 540.
        Vec2 at{e.tfinger.x * size.x, e.tfinger.y * size.y};
        float pressure = e.tfinger.pressure;
        // Devices without pressure sensing report exactly 0 or 1.
        if (pressure > 0 && pressure < 1) input.SetTouchPressureSupported(true);
        if (down) {
            input.Push(InputEvent::Down(id, at, pressure));
        } else if (e.type == SDL_FINGERMOTION) {
            input.Push(InputEvent::Move(id, at, pressure));
        } else {
            input.Push(InputEvent::Up(id, at));
            // Forgotten only after the Up event has gone out with this id; from then on a new
            // finger may take it.
            _fingers.erase(e.tfinger.fingerId);
        }
        return true;
    }
    case SDL_KEYDOWN:
        // Key repeats are left out, so holding the key down sends a single Back.
        if (!e.key.repeat && (e.key.keysym.scancode == SDL_SCANCODE_AC_BACK || e.key.keysym.sym == SDLK_ESCAPE))
            input.Push(InputEvent::Back());
        // While a field takes text, erasing and submitting come as the control characters "\b" and "\r".
        else if (input.TextInputActive() && e.key.keysym.sym == SDLK_BACKSPACE)
            input.Push(InputEvent::Typed("\b"));
        else if (input.TextInputActive() && (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER))
            input.Push(InputEvent::Typed("\r"));
        return true;
    case SDL_TEXTINPUT:
        if (input.TextInputActive()) input.Push(InputEvent::Typed(e.text.text));
        return true;
    case SDL_SENSORUPDATE:
        // Events from other sensors are passed over; the instance id tells them apart.
        if (_accelerometer && e.sensor.which == SDL_SensorGetInstanceID(_accelerometer)) {
            // The sensor reports the push away from the earth; gravity is its opposite, in g.
            const float* d = e.sensor.data;
            // A reading of (0, 9.80665, 0) in m/s² becomes (0, -1, 0).
            input.Push(InputEvent::GravityChanged(
                {-d[0] / SDL_STANDARD_GRAVITY, -d[1] / SDL_STANDARD_GRAVITY, -d[2] / SDL_STANDARD_GRAVITY}));
        }
        return true;
    default:
        return true;
    }
}

bool SdlBackend::PollEvents(Input& input) {
    // SDL's text input is switched only when it differs from what the engine wants, and before
    // polling, so the events read below already follow the new state.
    if (input.TextInputActive() != (SDL_IsTextInputActive() == SDL_TRUE)) {
        if (input.TextInputActive()) SDL_StartTextInput();
        else SDL_StopTextInput();
    }
    bool running = true;
    SDL_Event e;
    // The queue is emptied even after a quit request, so input that came with it still reaches the
    // engine.
    while (SDL_PollEvent(&e))
        if (!Translate(e, input)) running = false;
    return running;
}

bool SdlBackend::WaitForNextFrame(Input& input, double seconds) {
    using Clock = std::chrono::steady_clock;
    // The deadline is fixed once on a steady clock, so neither handled events nor changes to the
    // system time stretch the wait. With zero or negative `seconds` the loop does not run and no
    // event is read.
    const auto due = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    for (auto now = Clock::now(); now < due; now = Clock::now()) {
        const auto left = std::chrono::duration<double, std::milli>(due - now).count();
        SDL_Event e;
        // Rounded up because SDL waits whole milliseconds: 0.4 ms left would truncate to 0 and
        // make the loop spin without sleeping. A quit request ends the wait at once.
        if (SDL_WaitEventTimeout(&e, static_cast<int>(std::ceil(left))) && !Translate(e, input)) return false;
    }
    return true;
}

Canvas& SdlBackend::BeginFrame() {
    _inFrame = true;
    _canvas->BeginFrame();
    _canvas->Clear(Color::Black());
    return *_canvas;
}

void SdlBackend::EndFrame() {
    _canvas->EndFrame();
    // A frame like the last one is already on the screen.
    if (_canvas->FrameChanged()) SDL_RenderPresent(_renderer);
    // Cleared last; from here on SavePng refuses to read a window's frame until the next
    // BeginFrame.
    _inFrame = false;
}

bool SdlBackend::SetClipboardText(const std::string& text, std::string& error) {
    if (SDL_SetClipboardText(text.c_str()) == 0) return true;
    error = SDL_GetError();
    return false;
}

std::string SdlBackend::ClipboardText() const {
    char* text = SDL_GetClipboardText();
    std::string copy = text ? text : "";
    // SDL allocates this text for the caller, so it is copied first and then released with SDL's
    // own function.
    SDL_free(text);
    return copy;
}

bool SdlBackend::SavePng(const std::string& path, std::string& error) {
    if (!_headless && !_inFrame) {
        error = path + ": a window's frame can only be saved while it is being drawn";
        return false;
    }
    // Within a frame its drawing so far is put on the renderer first; a finished headless frame is there.
    if (_inFrame) _canvas->DrawNow();
    // The image takes the canvas's size in pixels, which on a high-density display is larger than
    // the window's size.
    Vec2 size = Size();
    int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!shot) {
        error = path + ": " + SDL_GetError();
        return false;
    }
    // The pixels are read as drawn; the frame has no transparency to keep.
    bool ok = SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0;
    if (!ok) error = path + ": cannot read the frame (" + SDL_GetError() + ")";
    // Stays empty if reading or encoding fails early; `ok` decides whether it is used.
    std::string png;
    if (ok) {
        SDL_SetSurfaceBlendMode(shot, SDL_BLENDMODE_NONE);
        Uint32* px = static_cast<Uint32*>(shot->pixels);
        // Sets the top byte, alpha, to opaque: 0x00336699 becomes 0xff336699. One index can run
        // over the whole image because rows of 32-bit pixels have no padding here.
        for (int i = 0; i < w * h; ++i) px[i] |= 0xff000000u;
        SDL_RWops* rw = StringWriter(png);
        std::string why = rw ? "" : SDL_GetError();
        ok = rw && ImageCodec::SavePng(shot, rw, why);
        if (!ok) error = path + ": cannot encode the PNG (" + why + ")";
    }
    SDL_FreeSurface(shot);
    // The file is written only after encoding has succeeded, so a failure before that leaves an
    // existing file at `path` as it was.
    return ok && AtomicFile::Write(path, png, error);
}

}  // namespace eng
