// The SDL backend headless: SDL events become engine input events, frames become PNG files, PNG bytes
// become textures, and the fonts pick the right face for each character.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

#include "support/ImageCompare.h"
#include "support/TempDir.h"
#include "engine/render/Texture.h"
#include "engine/sdl/SdlBackend.h"

namespace {

using namespace eng;
using Kind = InputEvent::Kind;

// Gives each test its own headless backend, input queue and frame counter. Tests build raw SDL
// events with the helpers below, pass them through Deliver and look at the engine events that come
// out.
class SdlBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        SdlBackendOptions options;
        options.headless = true;
        std::string error;
        backend = SdlBackend::Open(options, error);
        ASSERT_TRUE(backend) << error;
        // SDL's event queue belongs to the process, not to the backend. Events left by an earlier
        // test or queued while opening would otherwise turn up in the first Deliver and upset its
        // counts.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }

    // Takes events the whole way: into SDL's queue, through PollEvents into the input, and then
    // into a new frame that makes them current. The result is a copy, so it stays valid after the
    // next call. PollEvents must answer true here, which is why the quit event is pushed by hand
    // in its own test.
    std::vector<InputEvent> Deliver(const std::vector<SDL_Event>& events) {
        for (SDL_Event e : events) SDL_PushEvent(&e);
        EXPECT_TRUE(backend->PollEvents(input));
        input.BeginFrame(++frame);
        return input.Events();
    }

    std::unique_ptr<SdlBackend> backend;
    Input input;
    int frame = 0;
};

// SDL gives finger positions as fractions of the window, so x and y run from 0 to 1 and not in
// pixels.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y, float pressure) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    e.tfinger.pressure = pressure;
    return e;
}

// SDL keeps motion and button events in different members of one union, so the type decides which
// member is filled in.
SDL_Event Mouse(Uint32 type, Uint32 which, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.which = which;
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

SDL_Event Key(SDL_Scancode code, SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = code;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
}

TEST_F(SdlBackendTest, FingersGetSmallIdsLowestFreeFirst) {
    // Positions are scaled to the 540 by 960 frame: (0.5, 0.25) becomes (270, 240). Finger 9001
    // gets id 0 and finger 77 gets id 1; lifting 9001 frees 0, which finger 5 then takes while 77
    // keeps its own.
    auto events = Deliver({Finger(SDL_FINGERDOWN, 9001, 0.5f, 0.25f, 1), Finger(SDL_FINGERDOWN, 77, 0.1f, 0.1f, 1),
                           Finger(SDL_FINGERUP, 9001, 0.5f, 0.5f, 0), Finger(SDL_FINGERDOWN, 5, 0, 1, 1)});
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].fingerId, 0);
    EXPECT_EQ(events[0].position, (Vec2{270, 240}));
    EXPECT_EQ(events[1].fingerId, 1);
    EXPECT_EQ(events[2].kind, Kind::PointerUp);
    EXPECT_EQ(events[2].fingerId, 0);
    EXPECT_EQ(events[2].position, (Vec2{270, 480}));
    EXPECT_EQ(events[3].fingerId, 0);  // the freed id is taken again
    // Pressures of exactly 0 and 1 do not show that the device measures pressure. The 0.4 in the
    // next batch does, and turns this on.
    EXPECT_FALSE(input.TouchPressureSupported());

    events = Deliver({Finger(SDL_FINGERMOTION, 77, 0.2f, 0.1f, 0.4f), Finger(SDL_FINGERMOTION, 12345, 0, 0, 1)});
    ASSERT_EQ(events.size(), 1u);  // motion of an unknown finger is dropped
    EXPECT_EQ(events[0].fingerId, 1);
    EXPECT_FLOAT_EQ(events[0].pressure, 0.4f);
    EXPECT_TRUE(input.TouchPressureSupported());
}

TEST_F(SdlBackendTest, MouseIsItsOwnPointerAndTouchCopiesAreIgnored) {
    // SDL can also report a touch as a mouse event, marked with SDL_TOUCH_MOUSEID. Passing it on
    // would count one touch twice, so of these five events the hover and the marked press are
    // dropped.
    auto events = Deliver({Mouse(SDL_MOUSEMOTION, 0, 5, 5),  // hovering is no pointer event
                           Mouse(SDL_MOUSEBUTTONDOWN, 0, 10, 20), Mouse(SDL_MOUSEMOTION, 0, 15, 25),
                           Mouse(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, 1, 1), Mouse(SDL_MOUSEBUTTONUP, 0, 16, 26)});
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].kind, Kind::PointerDown);
    EXPECT_EQ(events[0].fingerId, kMousePointerId);
    EXPECT_EQ(events[0].position, (Vec2{10, 20}));
    EXPECT_EQ(events[1].kind, Kind::PointerMove);
    EXPECT_EQ(events[2].kind, Kind::PointerUp);
    EXPECT_EQ(events[2].position, (Vec2{16, 26}));
}

TEST_F(SdlBackendTest, BackKeysFocusLossAndQuit) {
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // Five events become three: the back key, the finger's press and its cancel. The key repeat
    // and the letter A give nothing, and losing the focus cancels the finger because its release
    // may never arrive.
    auto events = Deliver({Key(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE), Key(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, true),
                           Key(SDL_SCANCODE_A, SDLK_a), Finger(SDL_FINGERDOWN, 3, 0, 0, 1), focus});
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].kind, Kind::BackKey);
    EXPECT_EQ(events[2].kind, Kind::PointerCancel);
    EXPECT_TRUE(input.GetBackKeyDown());

    events = Deliver({Key(SDL_SCANCODE_AC_BACK, SDLK_AC_BACK)});
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, Kind::BackKey);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(backend->PollEvents(input));
}

TEST_F(SdlBackendTest, TypedTextArrivesOnlyWhileAFieldAsksForIt) {
    SDL_Event typed{};
    typed.type = SDL_TEXTINPUT;
    std::snprintf(typed.text.text, sizeof typed.text.text, "%s", "gold \xE9\x87\x91");
    // The same three events are delivered each time, so the differing results come from the text
    // input setting alone.
    auto typing = [&] {
        return Deliver({typed, Key(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE), Key(SDL_SCANCODE_RETURN, SDLK_RETURN)});
    };
    EXPECT_TRUE(typing().empty());
    // The setting is a request held by the input; the backend has switched SDL's own text input to
    // match by the time the next delivery is over, which is why SDL's state is checked after
    // typing().
    input.SetTextInputActive(true);
    auto events = typing();
    EXPECT_TRUE(SDL_IsTextInputActive());
    ASSERT_EQ(events.size(), 3u);
    std::vector<std::string> texts;
    for (auto& e : events) {
        EXPECT_EQ(e.kind, Kind::Text);
        texts.push_back(e.text);
    }
    // Backspace and return arrive as text events holding a control character, in order with the
    // typed text, so a field can handle one stream.
    EXPECT_EQ(texts, (std::vector<std::string>{"gold \xE9\x87\x91", "\b", "\r"}));
    input.SetTextInputActive(false);
    EXPECT_TRUE(typing().empty());
    EXPECT_FALSE(SDL_IsTextInputActive());
}

TEST_F(SdlBackendTest, TextPutOnTheClipboardReadsBackWhole) {
    std::string error;
    // Characters of several bytes and a line break are included so that a cut or re-encoded copy
    // would show.
    const std::string text = "Back from the deep 深处归来 🕯️\n https://example.org/get";
    ASSERT_TRUE(backend->SetClipboardText(text, error)) << error;
    EXPECT_EQ(backend->ClipboardText(), text);
}

TEST_F(SdlBackendTest, FramesSaveAsPngAndPngBytesLoadAsTextures) {
    Canvas& c = backend->BeginFrame();
    c.FillRect({0, 0, 540, 960}, Color::Rgb(0x336699));
    c.FillRect({10, 20, 30, 40}, Color{255, 0, 0, 128});
    backend->EndFrame();

    cqtest::TempDir dir;
    std::string error;
    ASSERT_TRUE(backend->SavePng((dir / "frame.png").string(), error)) << error;
    auto tex = Texture::FromPng(cqtest::ReadFile(dir / "frame.png"), "frame.png", error);
    ASSERT_TRUE(tex) << error;
    ASSERT_EQ(tex->Width(), 540);
    ASSERT_EQ(tex->Height(), 960);
    auto pixel = [&](int x, int y) {
        const std::uint8_t* p = &tex->Pixels()[(y * 540 + x) * 4];
        return std::vector<int>{p[0], p[1], p[2], p[3]};
    };
    EXPECT_EQ(pixel(0, 0), (std::vector<int>{0x33, 0x66, 0x99, 255}));
    // Red at alpha 128 over (51, 102, 153) leaves 127/255 of what lies below: 128 + 25 = 153 for
    // red, 50 for green and 76 for blue, with fractions cut off.
    EXPECT_EQ(pixel(10, 20), (std::vector<int>{153, 50, 76, 255}));
    // The rectangle covers x from 10 up to but not including 40, so column 40 is the first one
    // still showing the background.
    EXPECT_EQ(pixel(40, 20), (std::vector<int>{0x33, 0x66, 0x99, 255}));

    // A place where no file can go is a clear failure naming it, and the frame already there stays.
    std::string before = cqtest::ReadFile(dir / "frame.png");
    // The parent of this path is a regular file, so nothing can be created beneath it.
    EXPECT_FALSE(backend->SavePng((dir / "frame.png" / "inner.png").string(), error));
    EXPECT_NE(error.find("inner.png"), std::string::npos) << error;
    EXPECT_EQ(cqtest::ReadFile(dir / "frame.png"), before);

    // Bytes that are not a PNG give a null texture, and the error carries the name passed in, as
    // there is no path to report. Empty input fails in the same way.
    EXPECT_FALSE(Texture::FromPng("not a png at all", "icons/sword.png", error));
    EXPECT_NE(error.find("icons/sword.png"), std::string::npos) << error;
    EXPECT_FALSE(Texture::FromPng("", "empty.png", error));
}

// A frame like the last is neither drawn nor shown again; any difference, or a lost picture, draws it.
TEST_F(SdlBackendTest, OnlyFramesThatDifferAreDrawn) {
    cqtest::TempDir dir;
    auto sprite = Texture::Filled(4, 4, 0x00ff00ffu);
    int frames = 0;
    // Draws one frame and answers whether it reached the renderer, and the colour at (5, 5) afterwards.
    auto frame = [&](Color fill, const std::string& text, const Texture& picture, std::uint32_t& pixel) {
        Canvas& c = backend->BeginFrame();
        c.FillRoundedRect({0, 0, 100, 100}, 8, fill);
        c.DrawSprite(picture, {50, 50, 20, 20});
        c.DrawText(text, {0, 200, 540, 60}, TextStyle{});
        backend->EndFrame();
        std::string error;
        const std::string path = (dir / ("f" + std::to_string(++frames) + ".png")).string();
        EXPECT_TRUE(backend->SavePng(path, error)) << error;
        auto shot = Texture::FromPng(cqtest::ReadFile(path), path, error);
        // The point (5, 5) lies inside the rounded corner: with a radius of 8 it is well within
        // the arc, so it shows the plain fill colour.
        const std::uint8_t* p = &shot->Pixels()[(5 * 540 + 5) * 4];
        // Packed as 0xRRGGBB, the same order that Color::Rgb takes, so the expected values can be
        // written alike.
        pixel = (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
        return backend->DrawingCanvas().FrameChanged();
    };
    const Color red = Color::Rgb(0xff0000), blue = Color::Rgb(0x0000ff);
    // Filled with the same value as sprite but a separate texture, to show that frames are
    // compared by which texture is drawn and not by its pixels.
    auto other = Texture::Filled(4, 4, 0x00ff00ffu);
    std::uint32_t px = 0;
    EXPECT_TRUE(frame(red, "Ready", *sprite, px));
    EXPECT_EQ(px, 0xff0000u);
    EXPECT_FALSE(frame(red, "Ready", *sprite, px));
    EXPECT_EQ(px, 0xff0000u) << "a frame left undrawn still reads as the one on the screen";
    EXPECT_TRUE(frame(blue, "Ready", *sprite, px));
    EXPECT_EQ(px, 0x0000ffu);
    EXPECT_TRUE(frame(blue, "Ready!", *sprite, px));
    EXPECT_TRUE(frame(blue, "Ready!", *other, px)) << "the same pixels in another texture are another picture";
    EXPECT_FALSE(frame(blue, "Ready!", *other, px));
    // The frame that follows repeats the last one exactly, so it is drawn just because the old
    // picture was declared lost.
    backend->DrawingCanvas().Invalidate();
    EXPECT_TRUE(frame(blue, "Ready!", *other, px));

    // A window's picture is gone once shown: one taken within a frame like the last is drawn for it.
    Canvas& c = backend->BeginFrame();
    c.FillRoundedRect({0, 0, 100, 100}, 8, red);
    std::string error;
    // Saved between BeginFrame and EndFrame, so the file must show this frame's red. Reading the
    // previous blue frame instead would give a red channel of 0 in the check at the end.
    ASSERT_TRUE(backend->SavePng((dir / "inside.png").string(), error)) << error;
    backend->EndFrame();
    EXPECT_TRUE(backend->DrawingCanvas().FrameChanged());
    auto shot = Texture::FromPng(cqtest::ReadFile(dir / "inside.png"), "inside.png", error);
    ASSERT_TRUE(shot) << error;
    EXPECT_EQ(shot->Pixels()[(5 * 540 + 5) * 4], 0xff);
}

// Draws each frame twice, once as an update of the frame before and once from scratch after
// Invalidate, and requires both pictures to agree in every byte.
TEST_F(SdlBackendTest, RedrawingOnlyWhatChangedLeavesTheSamePixelsAsAWholeFrame) {
    cqtest::TempDir dir;
    // A picture with detail in every pixel, stretched smoothly: the hardest case for cutting a copy.
    std::vector<std::uint8_t> px(16 * 16 * 4);
    // Every fourth byte is the alpha and stays 255; the others follow a fixed formula, so the
    // picture looks noisy yet is the same on every run.
    for (std::size_t i = 0; i < px.size(); ++i) px[i] = static_cast<std::uint8_t>(i % 4 == 3 ? 255 : (i * 37) % 251);
    auto noise = Texture::FromPixels(16, 16, px);
    auto dot = Texture::Filled(6, 6, 0xffcc33ffu);
    SdlCanvas& canvas = backend->DrawingCanvas();
    // Frame k of a busy screen: a backdrop at its own size, stretched pictures moving at fractional
    // places over it, a list scrolling under a clip, a notice that comes and goes, a fading badge, and
    // now and then a turning sprite and a shape.
    auto scene = [&](int k) {
        Canvas& c = backend->BeginFrame();
        c.Clear(Color::Rgb(0x202028));
        c.DrawSprite(*noise, Rect{0, 0, 16, 16}, Rect{100, 100, 16, 16});
        c.FillRoundedRect({20.5f + k * 3.3f, 40, 120, 60}, 12, Color{40, 160, 90, 200});
        c.DrawSprite(*noise, {300, 100.25f + k * 2.7f, 77, 53});
        c.DrawSprite(*noise, {150.5f, 420, 64, 64});
        // The division is between integers, so the angle holds for five frames and then jumps by
        // 20: frames 5 to 9 all use 20. The quad below moves in the same way, by 6 every four
        // frames.
        c.DrawSpriteRotated(*dot, {0, 0, 6, 6}, {400, 500, 48, 30}, static_cast<float>(k / 5 * 20));
        const float q = static_cast<float>(k / 4 * 6);
        c.FillQuad({Vec2{100, 700}, Vec2{180 + q, 690}, Vec2{200, 780 + q}, Vec2{90, 770}}, Color{200, 60, 60, 160});
        c.PushClip({50, 300, 200, 150});
        // Rows lie 40 apart and move up 1.5 a frame under a clip from 300 to 450. The first row
        // starts partly inside and leaves at the top, while the last starts below the clip at 480
        // and has entered by frame 23.
        for (int i = 0; i < 6; ++i) c.DrawSprite(*noise, {60, 280.0f + i * 40 - k * 1.5f, 180, 30});
        c.PopClip();
        // Frame 1 shows "+12", frame 2 "Ready" and frame 3 nothing, so a notice that vanishes must
        // have the background restored beneath it.
        if (k % 3 != 0) c.DrawText(k % 2 ? "+12" : "Ready", {240, 850, 200, 40}, TextStyle{});
        // At the last frame, k = 23, the alpha is 255 - 138 = 117, so it does not wrap below zero.
        c.DrawSprite(*dot, {480, 60, 24, 24}, Color{255, 255, 255, static_cast<std::uint8_t>(255 - k * 6)});
        backend->EndFrame();
    };
    auto shot = [&](const std::string& name) {
        std::string error;
        const auto path = dir / (name + ".png");
        EXPECT_TRUE(backend->SavePng(path.string(), error)) << error;
        cqtest::Image image;
        EXPECT_TRUE(cqtest::ReadPng(path, image, error)) << error;
        return image;
    };
    // Gives frame 1 an earlier picture to differ from. Afterwards the full redraw of frame k - 1
    // plays that part for frame k.
    scene(0);
    int partial = 0;
    for (int k = 1; k < 24; ++k) {
        scene(k);
        // Has to be read before the full redraw below, which would replace the share.
        partial += canvas.LastRedrawShare() < 1;
        const cqtest::Image cut = shot("cut");
        // Without this the second scene(k) would equal the frame just drawn and be skipped, and
        // the picture would be compared with itself.
        canvas.Invalidate();
        scene(k);
        const cqtest::Image whole = shot("whole");
        ASSERT_EQ(cut.rgba.size(), whole.rgba.size());
        std::size_t differ = 0;
        for (std::size_t i = 0; i < whole.rgba.size(); ++i) differ += cut.rgba[i] != whole.rgba[i];
        EXPECT_EQ(differ, 0u) << "frame " << k;
    }
    // Guards the test against passing emptily: if all 23 frames were redrawn whole, the pictures
    // would agree without a partial redraw ever being tried.
    EXPECT_GT(partial, 12) << "most frames should have redrawn only what changed";
}

TEST_F(SdlBackendTest, FontsPickAFacePerCharacterAndDrawEmojiInColour) {
    FontSet& fonts = backend->Fonts();
    ASSERT_TRUE(fonts.HasEmoji());
    struct Case {
        char32_t cp;
        // The character that follows, or 0 for none. It can change the choice, as the emoji form
        // of the crossed swords shows, though an ordinary letter after an emoji does not.
        char32_t next;
        FontFace face;
    } cases[] = {
        {U'A', 0, FontFace::Text},       {U'火', 0, FontFace::Text},    {U'é', 0, FontFace::Text},
        {U'\U0001F525', 0, FontFace::Emoji}, {U'\U0001F480', U'x', FontFace::Emoji},
        {U'\u2694', 0xFE0F, FontFace::Emoji},  // crossed swords in its emoji form
        {U'1', 0x20E3, FontFace::Text},        // keycap bases stay text; the layout keeps them together
    };
    for (const Case& c : cases) EXPECT_EQ(fonts.FaceFor(c.cp, c.next), c.face) << std::hex << static_cast<std::uint32_t>(c.cp);

    // Emoji are scaled to the text's em and drawn in their own colours.
    float w = fonts.Width(FontFace::Emoji, 24, "\xF0\x9F\x94\xA5");
    EXPECT_GE(w, 24);
    EXPECT_LE(w, 32);
    SDL_Surface* s = fonts.Render(FontFace::Emoji, 24, "\xF0\x9F\x94\xA5");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, static_cast<int>(w));
    EXPECT_EQ(s->h, static_cast<int>(fonts.RunHeight(FontFace::Emoji, 24)));
    bool coloured = false;
    for (int i = 0; i < s->w * s->h && !coloured; ++i) {
        Uint32 p = static_cast<const Uint32*>(s->pixels)[i];
        // A mostly opaque pixel whose bits 16 to 23 differ from its lowest eight cannot be white
        // or grey, so one is enough to prove the glyph has its own colours.
        coloured = (p >> 24) > 128 && ((p >> 16) & 0xff) != (p & 0xff);
    }
    SDL_FreeSurface(s);
    EXPECT_TRUE(coloured);
}

TEST(SdlDisplay, DummyDriverIsNoDisplay) {
    const char* old = std::getenv("SDL_VIDEODRIVER");
    // The value is copied before setenv, which may invalidate the pointer getenv returned.
    std::string saved = old ? old : "";
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    std::string reason;
    EXPECT_FALSE(SdlBackend::Open(SdlBackendOptions{}, reason));
    EXPECT_EQ(reason, "SDL_VIDEODRIVER=dummy has no display");
    // The environment is shared with later tests in this process, so it is put back as it was. A
    // variable that was not set is removed again, not left empty.
    if (old)
        setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_VIDEODRIVER");
}

// X sometimes hands a window to SDL's offscreen driver: such a window is tried once more on the real
// driver and never kept without a word.
TEST(SdlDisplay, WindowsWithoutAScreenAreRetriedOnceThenRefused) {
    using V = SdlBackend::WindowVerdict;
    struct Case {
        const char* driver;
        bool shown;
        bool retried;
        V verdict;
        const char* reason;
    };
    // A window is kept if it is shown on a real driver, even on the second try. Anything else is
    // retried the first time and refused the second; the reason is filled in just for a refusal,
    // and an empty driver name is reported as unknown.
    const Case cases[] = {
        {"x11", true, false, V::Keep, ""},
        {"wayland", true, true, V::Keep, ""},
        {"offscreen", true, false, V::Retry, ""},
        {"dummy", true, false, V::Retry, ""},
        {"", true, false, V::Retry, ""},
        {"x11", false, false, V::Retry, ""},
        {"offscreen", true, true, V::Fail, "the window came up on SDL's offscreen video driver twice, with nothing on the screen"},
        {"", true, true, V::Fail, "the window came up on SDL's unknown video driver twice, with nothing on the screen"},
        {"x11", false, true, V::Fail, "the window on the x11 display was not shown"},
    };
    for (const auto& c : cases) {
        std::string reason;
        EXPECT_EQ(SdlBackend::CheckWindow(c.driver, c.shown, c.retried, reason), c.verdict) << c.driver << c.shown << c.retried;
        EXPECT_EQ(reason, c.reason) << c.driver;
    }
    // A real driver is kept whatever displays are named. Otherwise a named X display wins over a
    // Wayland one, Wayland is next, and with neither the answer is empty; null and empty names
    // both count as absent.
    EXPECT_EQ(SdlBackend::RealDriver("wayland", nullptr, ":0"), "wayland");
    EXPECT_EQ(SdlBackend::RealDriver("offscreen", "wayland-0", ":0"), "x11");
    EXPECT_EQ(SdlBackend::RealDriver(nullptr, "wayland-0", ""), "wayland");
    EXPECT_EQ(SdlBackend::RealDriver("", nullptr, nullptr), "");
}

}  // namespace
