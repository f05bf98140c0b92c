// The canvas front end over the recording canvas: clipping, group opacity, culling and how
// nine-slice frames are cut, as the primitives that reach an implementation show.
#include <gtest/gtest.h>

#include "engine/render/NullBackend.h"
#include "engine/render/RecordingCanvas.h"

namespace {

using namespace eng;
using Kind = DrawOp::Kind;

TEST(Canvas, ClipsIntersectAndCullWhatLiesOutside) {
    RecordingCanvas c;
    c.BeginFrame();
    c.PushClip({0, 0, 100, 100});
    // The second clip is cut by the first: 50 to 150 meets 0 to 100 on both axes, which leaves 50
    // to 100.
    c.PushClip({50, 50, 100, 100});
    EXPECT_EQ(c.CurrentClip(), (Rect{50, 50, 50, 50}));
    c.FillRect({60, 60, 10, 10}, Color::White());
    c.FillRect({0, 0, 40, 40}, Color::White());  // outside the clip: never drawn
    c.PushClip({200, 200, 10, 10});               // disjoint: nothing can be drawn
    c.FillRect({0, 0, 540, 960}, Color::White());
    c.PopClip();
    c.PopClip();
    c.FillRect({0, 0, 40, 40}, Color::White());
    c.PopClip();
    c.PopClip();  // one pop too many is ignored
    c.FillRect({0, 0, 40, 40}, Color::White());

    ASSERT_EQ(c.Ops().size(), 3u);
    EXPECT_EQ(c.Ops()[0].clip, (Rect{50, 50, 50, 50}));
    EXPECT_EQ(c.Ops()[1].clip, (Rect{0, 0, 100, 100}));
    // With the stack empty the op carries no clip at all, which is not the same as an empty clip
    // that would hide everything.
    EXPECT_EQ(c.Ops()[2].clip, std::nullopt);
}

TEST(Canvas, GroupOpacityMultipliesAndTransparentDrawsAreSkipped) {
    RecordingCanvas c;
    c.BeginFrame();
    c.PushAlpha(0.5f);
    c.PushAlpha(0.5f);
    // Nested groups multiply: alpha 200 becomes 200 × 0.5 × 0.5 = 50, while the colour channels
    // stay as given.
    c.FillRoundedRect({0, 0, 10, 10}, 3, Color{10, 20, 30, 200});
    c.PopAlpha();
    c.DrawText("hi", {0, 0, 100, 20}, TextStyle{});
    c.PopAlpha();
    // Two ways of being invisible: a colour with alpha 0 outside any group, and opaque white
    // inside a group of opacity 0. Neither may leave an op.
    c.FillRect({0, 0, 10, 10}, Color{0, 0, 0, 0});
    c.PushAlpha(0);
    c.FillRect({0, 0, 10, 10}, Color::White());
    c.PopAlpha();

    ASSERT_EQ(c.Ops().size(), 2u);
    EXPECT_EQ(c.Ops()[0].color, (Color{10, 20, 30, 50}));
    EXPECT_EQ(c.Ops()[1].kind, Kind::Text);
    // One group was still open for the text: 255 × 0.5 = 127.5, rounded up to 128.
    EXPECT_EQ(c.Ops()[1].color.a, 128);
}

TEST(Canvas, RoundedRectRadiusIsLimitedToHalfTheShorterSide) {
    RecordingCanvas c;
    c.BeginFrame();
    c.FillRoundedRect({0, 0, 100, 30}, 50, Color::White());
    c.FillRoundedRect({0, 0, 100, 30}, 0, Color::White());
    ASSERT_EQ(c.Ops().size(), 2u);
    // The shorter side is 30, so the radius of 50 is cut to 15; a radius of 0 turns the op into a
    // plain rectangle fill.
    EXPECT_FLOAT_EQ(c.Ops()[0].radius, 15);
    EXPECT_EQ(c.Ops()[1].kind, Kind::FillRect);
}

TEST(Canvas, NineSliceKeepsCornersAndStretchesTheRest) {
    auto tex = Texture::Filled(30, 20, 0xffffffff);
    RecordingCanvas c;
    c.BeginFrame();
    // The borders read left 5, top 4, right 10, bottom 6. The width of 300 therefore splits into 5
    // + 285 + 10 and the height of 100 into 4 + 90 + 6, and the pieces come row by row from the
    // top left.
    c.DrawNineSlice(*tex, {0, 0, 30, 20}, {5, 4, 10, 6}, {100, 200, 300, 100});
    ASSERT_EQ(c.Ops().size(), 9u);
    const Rect expected[9] = {
        {100, 200, 5, 4},  {105, 200, 285, 4},  {390, 200, 10, 4},
        {100, 204, 5, 90}, {105, 204, 285, 90}, {390, 204, 10, 90},
        {100, 294, 5, 6},  {105, 294, 285, 6},  {390, 294, 10, 6},
    };
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(c.Ops()[i].rect, expected[i]) << "piece " << i;
        EXPECT_EQ(c.Ops()[i].textureId, tex->Id());
    }
    EXPECT_EQ(c.Ops()[4].source, (Rect{5, 4, 15, 10}));

    // Smaller than its borders: they shrink in proportion and the middle vanishes.
    c.BeginFrame();
    // The borders need 15 by 10 but get 6 by 5, so they scale by 0.4 across (5 and 10 become 2 and
    // 4) and by 0.5 down (4 and 6 become 2 and 3). Pieces without area are dropped, leaving the
    // four corners.
    c.DrawNineSlice(*tex, {0, 0, 30, 20}, {5, 4, 10, 6}, {0, 0, 6, 5});
    ASSERT_EQ(c.Ops().size(), 4u);
    EXPECT_EQ(c.Ops()[0].rect, (Rect{0, 0, 2, 2}));
    EXPECT_EQ(c.Ops()[3].rect, (Rect{2, 2, 4, 3}));
}

TEST(Canvas, TextRunsArePlacedInTheBoxAndMeasured) {
    RecordingCanvas c;
    c.BeginFrame();
    TextStyle style;
    style.size = 10;
    c.DrawText("ab <color=#00ff00>cd</color>", {100, 50, 200, 20}, style);
    ASSERT_EQ(c.Ops().size(), 2u);
    EXPECT_EQ(c.DrawnText(), "ab cd");
    EXPECT_FLOAT_EQ(c.Ops()[0].run.x, 100);
    EXPECT_FLOAT_EQ(c.Ops()[0].run.y, 50);
    // At size 10 the recording canvas counts 5 units a character, so the three characters of "ab "
    // move the coloured run from 100 to 115.
    EXPECT_FLOAT_EQ(c.Ops()[1].run.x, 115);
    EXPECT_EQ(c.Ops()[1].color, Color::Rgb(0x00ff00));
    EXPECT_EQ(c.MeasureText("ab cd\nabcdefgh", style), (Vec2{40, 28}));
    EXPECT_EQ(c.MeasureText("ab cd", style, 12), (Vec2{10, 28}));
}

TEST(NullBackend, RecordsFramesAndRefusesPictures) {
    NullBackend backend({320, 480});
    Input input;
    EXPECT_TRUE(backend.PollEvents(input));
    Canvas& c = backend.BeginFrame();
    c.FillRect({0, 0, 10, 10}, Color::White());
    backend.EndFrame();
    // One fill gives two ops because the backend's own BeginFrame puts a clear in front of it.
    ASSERT_EQ(backend.Recorded().Ops().size(), 2u);
    EXPECT_EQ(backend.Recorded().Ops()[0].kind, Kind::Clear);
    EXPECT_EQ(backend.Size(), (Vec2{320, 480}));
    std::string error;
    EXPECT_FALSE(backend.SavePng("/tmp/never.png", error));
    EXPECT_NE(error.find("no pixels"), std::string::npos);
    backend.RequestQuit();
    EXPECT_FALSE(backend.PollEvents(input));
}

}  // namespace
