// The headless SDL backend draws a small scene of every primitive; the software renderer's pixels are
// the same on every run, so the frame is compared with a committed reference picture.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "support/ImageCompare.h"
#include "support/TempDir.h"
#include "engine/render/Texture.h"
#include "engine/sdl/SdlBackend.h"

namespace {

using namespace eng;

// A failed open is reported here but still returns null, because gtest's ASSERT macros need a
// function returning void. The caller has to check the pointer before using it.
std::unique_ptr<SdlBackend> OpenHeadless() {
    std::string error;
    SdlBackendOptions options;
    options.headless = true;
    auto backend = SdlBackend::Open(options, error);
    EXPECT_TRUE(backend) << error;
    return backend;
}

// A 16×16 generated sprite: a 2-pixel light frame around a diagonal gradient, so scaling, source
// rectangles and nine-slices all show.
std::shared_ptr<Texture> MakeSprite() {
    std::vector<std::uint8_t> px(16 * 16 * 4);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            std::uint8_t* p = &px[(y * 16 + x) * 4];
            // The frame takes rows and columns 0 to 2 and 13 to 15, the same 3 units that
            // DrawScene passes as nine-slice borders. Inside it x and y run from 3 to 12, so red
            // goes from 76 to 184 and green from 90 to 180 without overflowing a byte.
            bool frame = x < 3 || y < 3 || x > 12 || y > 12;
            p[0] = frame ? 240 : static_cast<std::uint8_t>(40 + x * 12);
            p[1] = frame ? 200 : static_cast<std::uint8_t>(60 + y * 10);
            p[2] = frame ? 90 : 160;
            p[3] = 255;
        }
    return Texture::FromPixels(16, 16, std::move(px));
}

// Later shapes blend over earlier ones, so the order of the calls is part of the picture. Changing
// a coordinate, colour or string here can make the reference picture out of date.
void DrawScene(Canvas& c, const Texture& sprite) {
    c.FillRect({0, 0, 540, 960}, Color::Rgb(0x1b1e2b));
    c.FillRoundedRect({20, 20, 500, 180}, 24, Color::Rgb(0x2f3550));
    c.FillRoundedRect({40, 40, 120, 60}, 12, Color{230, 80, 60, 255});
    c.FillRoundedRect({180, 40, 120, 60}, 30, Color{80, 200, 120, 160});
    c.FillRect({320, 40, 180, 60}, Color{255, 255, 255, 64});
    c.DrawSprite(sprite, {40, 120, 64, 64});
    // The source starts at 4 and is 8 wide, so it takes gradient texels alone, without the frame,
    // and enlarges them eight times at half opacity.
    c.DrawSprite(sprite, {4, 4, 8, 8}, {120, 120, 64, 64}, Color{255, 255, 255, 128});
    c.DrawNineSlice(sprite, {0, 0, 16, 16}, {3, 3, 3, 3}, {200, 120, 300, 64}, Color::Rgb(0x9fd0ff));

    TextStyle title;
    title.size = 36;
    title.align = HAlign::Center;
    c.DrawText("Cragmoor Quest", {20, 220, 500, 50}, title);

    TextStyle body;
    body.size = 22;
    body.color = Color::Rgb(0xe0e0e0);
    c.DrawText("Torch <color=#ffcc33>+3</color> and <color=red>-2 HP</color> \xF0\x9F\x94\xA5 in the dark.",
               {30, 290, 480, 40}, body);
    c.DrawText("\xE7\x81\xAB\xE6\x8A\x8A\xE7\x86\x84\xE7\x81\xAD\xE4\xBA\x86\xEF\xBC\x81 "  // 火把熄灭了！
               "\xF0\x9F\x92\x80 <color=#66ccff>\xE9\x87\x91\xE5\xB8\x81</color> \xF0\x9F\x92\xB0 x12",
               {30, 340, 480, 40}, body);

    TextStyle wrapped = body;
    wrapped.align = HAlign::Right;
    // The panel below is 200 high but the clip ends at 400 + 90 = 490, so both its lower part and
    // any text lines past that are cut.
    c.PushClip({30, 400, 300, 90});
    c.FillRoundedRect({30, 400, 300, 200}, 10, Color{0, 0, 0, 120});
    c.DrawText("A long line of text that wraps inside a clipped box and is cut at its bottom edge.",
               {40, 405, 280, 200}, wrapped);
    c.PopClip();

    c.PushAlpha(0.5f);
    c.FillRoundedRect({350, 400, 160, 90}, 45, Color::Rgb(0xffd060));
    c.PopAlpha();
}

TEST(RenderScene, HeadlessFrameMatchesTheReference) {
    auto backend = OpenHeadless();
    ASSERT_TRUE(backend);
    // The reference was drawn with the build's font subsets; the system's full fonts could set text
    // a pixel differently.
    ASSERT_NE(backend->Fonts().TextFace().path.find(CQ_BINARY_DIR), std::string::npos)
        << "text face is " << backend->Fonts().TextFace().path << ", not the build's subset";
    // The scene contains emoji, so without an emoji face the comparison would fail for a reason
    // that has nothing to do with drawing.
    ASSERT_TRUE(backend->Fonts().HasEmoji());
    EXPECT_EQ(backend->Size().x, 540);
    EXPECT_EQ(backend->Size().y, 960);

    auto sprite = MakeSprite();
    DrawScene(backend->BeginFrame(), *sprite);
    backend->EndFrame();

    cqtest::TempDir dir;
    std::string error;
    ASSERT_TRUE(backend->SavePng((dir / "scene.png").string(), error)) << error;
    // The picture is copied to a fixed place in the build tree and compared from there, so it can
    // be looked at after a failure. Overwriting must be asked for, since copy_file otherwise fails
    // when an earlier run left its picture.
    std::filesystem::path keep = std::filesystem::path(CQ_BINARY_DIR) / "test-output" / "render-scene.png";
    std::filesystem::create_directories(keep.parent_path());
    std::filesystem::copy_file(dir / "scene.png", keep, std::filesystem::copy_options::overwrite_existing);
    EXPECT_TRUE(cqtest::MatchesReference(keep, cqtest::SourceDir() / "tests/engine/render/reference/scene.png"));
}

}  // namespace
