/*
 * Checks how changed areas of a screen are gathered into a short list of rectangles to redraw.
 * Each added area is rounded out to whole pixels, grown by a margin, cut to the screen and merged
 * with what it touches. Once enough of the screen is covered, the region counts as whole.
 */
#include <gtest/gtest.h>

#include "engine/render/DamageRegion.h"

namespace {

using eng::DamageRegion;
using eng::Rect;

const Rect kScreen{0, 0, 540, 960};

TEST(DamageRegion, RectanglesAreWholePixelsWithAMarginMergedWhereTheyTouch) {
    DamageRegion region(kScreen);
    // Across, 10.5 to 40.5 rounds out to 10 to 41 and grows to 9 to 42, a width of 33; down, 20.25
    // to 30.25 becomes 19 to 32.
    region.Add({10.5f, 20.25f, 30, 10});
    ASSERT_EQ(region.Rects().size(), 1u);
    EXPECT_EQ(region.Rects()[0], (Rect{9, 19, 33, 13}));
    region.Add({43, 20, 10, 10});  // two and a half pixels apart: their margins meet
    ASSERT_EQ(region.Rects().size(), 1u);
    EXPECT_EQ(region.Rects()[0], (Rect{9, 19, 45, 13}));
    region.Add({-50, 950, 100, 100});  // cut to the screen
    ASSERT_EQ(region.Rects().size(), 2u);
    EXPECT_EQ(region.Rects()[1], (Rect{0, 949, 51, 11}));
    EXPECT_TRUE(region.Holds({12, 22, 5, 5}));
    EXPECT_FALSE(region.Holds({12, 22, 50, 5}));
    EXPECT_FALSE(region.Whole());
}

TEST(DamageRegion, ManySpotsMergeIntoAFewAndMostOfTheScreenIsWhole) {
    DamageRegion spots(kScreen);
    for (int i = 0; i < 20; ++i) spots.Add({static_cast<float>(i % 5) * 100, static_cast<float>(i / 5) * 200, 20, 20});
    EXPECT_LE(static_cast<int>(spots.Rects().size()), DamageRegion::kMostRects);
    for (std::size_t i = 0; i < spots.Rects().size(); ++i)
        for (std::size_t j = i + 1; j < spots.Rects().size(); ++j)
            EXPECT_TRUE(spots.Rects()[i].Intersect(spots.Rects()[j]).Empty()) << i << " " << j;
    for (int i = 0; i < 20; ++i)
        EXPECT_TRUE(spots.Holds({static_cast<float>(i % 5) * 100, static_cast<float>(i / 5) * 200, 20, 20})) << i;

    DamageRegion most(kScreen);
    most.Add({0, 0, 540, 500});
    EXPECT_FALSE(most.Whole());
    // The first area covers 501 of 960 rows with its margin, about 52%, which is not yet whole;
    // these 102 more bring it to about 63%.
    most.Add({0, 600, 540, 100});
    EXPECT_TRUE(most.Whole());
}

}  // namespace
