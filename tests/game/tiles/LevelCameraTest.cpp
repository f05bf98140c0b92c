// The level camera: any layout fits, as squares, centred in the band between the bars, and only the
// inside of a room answers a point.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/tiles/LevelCamera.h"

namespace {

using cq::LevelCamera;

TEST(LevelCamera, EveryLayoutFitsCentredBetweenTheBars) {
    struct Case {
        eng::Vec2 screen;
        int minX, minY, maxX, maxY;
        float cell;  // expected side of a cell
    };
    // 540x960: inside the margins the band is 508 wide and 752-148 = 604 high.
    const Case cases[] = {
        {{540, 960}, 0, 0, 5, 5, 508.0f / 6},    // width decides
        {{540, 960}, 0, 0, 4, 7, 604.0f / 8},    // height decides
        {{540, 960}, 2, 3, 2, 3, 508.0f},        // one room, away from the origin
        {{1080, 1920}, 0, 0, 5, 5, 1016.0f / 6}, // everything doubles
        {{1080, 960}, 0, 0, 5, 8, 604.0f / 9},   // a wide screen: the height decides
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y << " cells " << c.minX << "," << c.minY
                                        << ".." << c.maxX << "," << c.maxY);
        const LevelCamera cam = LevelCamera::Fit(c.screen, c.minX, c.minY, c.maxX, c.maxY);
        EXPECT_NEAR(cam.CellSize(), c.cell, 0.01f);
        const float s = std::min(c.screen.x / 540, c.screen.y / 960);
        const eng::Rect first = cam.RoomRect(c.minX, c.minY);
        const eng::Rect last = cam.RoomRect(c.maxX, c.maxY);
        EXPECT_GE(first.x, 16 * s - 0.01f);
        EXPECT_GE(first.y, 148 * s - 0.01f);
        EXPECT_LE(last.Right(), c.screen.x - 16 * s + 0.01f);
        EXPECT_LE(last.Bottom(), c.screen.y - 208 * s + 0.01f);
        EXPECT_NEAR(first.x, c.screen.x - last.Right(), 0.01f);
        EXPECT_NEAR(first.y - 148 * s, c.screen.y - 208 * s - last.Bottom(), 0.01f);
    }
}

TEST(LevelCamera, APointFindsTheRoomItIsInAndNothingBetweenRooms) {
    const LevelCamera cam = LevelCamera::Fit({540, 960}, 0, 0, 5, 5);
    const eng::Rect room = cam.RoomRect(2, 3);
    int x = -1, y = -1;
    ASSERT_TRUE(cam.CellAt({room.x + room.w / 2, room.y + room.h / 2}, x, y));
    EXPECT_EQ(x, 2);
    EXPECT_EQ(y, 3);
    ASSERT_TRUE(cam.CellAt({room.x + 1, room.Bottom() - 1}, x, y));
    EXPECT_EQ(x, 2);
    EXPECT_EQ(y, 3);
    x = y = -1;
    EXPECT_FALSE(cam.CellAt({room.Right() + 1, room.y + room.h / 2}, x, y));  // in the gap to (3, 3)
    EXPECT_FALSE(cam.CellAt({room.x + room.w / 2, room.Bottom() + 1}, x, y)); // in the gap to (2, 4)
    EXPECT_EQ(x, -1);
    EXPECT_FALSE(LevelCamera{}.CellAt({270, 480}, x, y));
}

}  // namespace

namespace {

TEST(LevelCamera, AFloorTooLargeForItsAreaKeepsReadableRoomsAndScrolls) {
    // 12 columns would give rooms of 42 px: they stay at 64 and the floor scrolls sideways only.
    const eng::Rect area{0, 132, 540, 636};
    const LevelCamera still = LevelCamera::Fit(area, 1, 0, 0, 11, 5);
    EXPECT_FLOAT_EQ(still.CellSize(), 64);
    EXPECT_FLOAT_EQ(still.ScrollRange().x, 12 * 64 - 508);
    EXPECT_FLOAT_EQ(still.ScrollRange().y, 0);
    EXPECT_NEAR(still.RoomRect(0, 0).x - still.CellSize() * 0.02f, 16, 0.01f);
    const LevelCamera far = LevelCamera::Fit(area, 1, 0, 0, 11, 5, {1000, 50});  // clamped
    EXPECT_FLOAT_EQ(far.Scroll().x, still.ScrollRange().x);
    EXPECT_FLOAT_EQ(far.Scroll().y, 0);
    EXPECT_NEAR(far.RoomRect(11, 0).Right() + far.CellSize() * 0.02f, 524, 0.01f);
    // A point of a room scrolled out of the view answers nothing.
    const eng::Rect hidden = far.RoomRect(0, 0);
    int x = -1, y = -1;
    EXPECT_FALSE(far.CellAt({hidden.x + hidden.w / 2, hidden.y + hidden.h / 2}, x, y));
}

}  // namespace
