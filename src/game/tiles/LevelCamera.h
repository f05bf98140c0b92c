// Where the floor's rooms stand on the screen: the layout's cells fitted, as squares, into the band
// between the dungeon screen's top bar and its bottom bar, centred, with a margin on every side.
#pragma once

#include "engine/core/Vec2.h"
#include "engine/render/Rect.h"

namespace cq {

class LevelCamera {
public:
    // Reference pixels (540x960 canvas) kept free above and below the floor, and the margin around it.
    static constexpr float kTopBar = 140;
    static constexpr float kBottomBar = 200;
    static constexpr float kMargin = 16;

    // Fits the cells minX..maxX by minY..maxY (y down) onto a screen of `screen` pixels.
    static LevelCamera Fit(eng::Vec2 screen, int minX, int minY, int maxX, int maxY);

    // A cell's side in screen pixels, and the screen position of the centre of cell (0, 0).
    float CellSize() const { return _cell; }
    eng::Vec2 Origin() const { return _origin; }
    // The room drawn for a cell: its square less a thin gap to its neighbours.
    eng::Rect RoomRect(int x, int y) const;
    // The cell whose room holds the screen point; false between rooms and outside the floor.
    bool CellAt(eng::Vec2 screen, int& x, int& y) const;

private:
    float _cell = 0;
    float _gap = 0;
    eng::Vec2 _origin;
};

}  // namespace cq
