// The in-memory canvas as the rooms use it: a picture drawn into a rectangle, scaled by nearest texel,
// tinted, and blended over what was painted before.
#include <gtest/gtest.h>

#include "engine/render/PixelCanvas.h"

namespace {

using namespace eng;

TEST(PixelCanvas, DrawsAPictureScaledTintedAndBlendedOverWhatLiesBelow) {
    // Red, green / blue, half-transparent white.
    auto picture = Texture::FromPixels(2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128});
    PixelCanvas c(6, 4);
    c.BeginFrame();
    c.FillRect({0, 0, 6, 4}, Color{0, 0, 0, 255});
    c.DrawSprite(*picture, {1, 0, 4, 4}, Color{255, 128, 255, 255});
    c.DrawSprite(*picture, Rect{1, 0, 1, 1}, Rect{5, 0, 1, 1});  // the source's green texel alone, untinted
    c.EndFrame();
    const auto out = c.ToTexture();
    auto px = [&](int x, int y) {
        const auto* p = out->Pixels().data() + (y * 6 + x) * 4;
        return std::vector<int>{p[0], p[1], p[2], p[3]};
    };
    EXPECT_EQ(px(0, 0), (std::vector<int>{0, 0, 0, 255})) << "outside the rectangle";
    EXPECT_EQ(px(1, 0), (std::vector<int>{255, 0, 0, 255}));
    EXPECT_EQ(px(2, 1), (std::vector<int>{255, 0, 0, 255})) << "each texel covers two by two pixels";
    EXPECT_EQ(px(3, 0), (std::vector<int>{0, 128, 0, 255})) << "the tint halves the green";
    EXPECT_EQ(px(1, 3), (std::vector<int>{0, 0, 255, 255}));
    const auto half = px(4, 3);
    EXPECT_NEAR(half[0], 128, 2) << "half-transparent white over black";
    EXPECT_NEAR(half[1], 64, 2);
    EXPECT_EQ(px(5, 0), (std::vector<int>{0, 255, 0, 255}));
}

}  // namespace
