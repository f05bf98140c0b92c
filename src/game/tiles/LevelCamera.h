// Where the floor's rooms stand on the screen: the layout's cells fitted, as squares, into the floor's
// area of the dungeon screen (between its top and bottom bars), centred, with a margin on every side. A
// floor whose rooms would come out too small keeps them at a readable size and scrolls instead.
#pragma once

#include "engine/core/Vec2.h"
#include "engine/render/Rect.h"

namespace cq {

class LevelCamera {
public:
    // Reference pixels (540x960 canvas): the margin inside the area, and the area used when the screen
    // names none (the floor then spans y 148..752 inside its margins).
    static constexpr float kMargin = 16;
    static constexpr float kFallbackTop = 132;
    static constexpr float kFallbackBottom = 768;
    // The smallest side of a room before the floor scrolls rather than shrinks.
    static constexpr float kMinCell = 64;

    // The fallback area on a screen of `screen` pixels: full width, the band between the bars.
    static eng::Rect FallbackArea(eng::Vec2 screen);
    // Fits the cells minX..maxX by minY..maxY (y down) into `area` (screen pixels); `scale` is screen
    // pixels per reference pixel; `scroll` moves a floor larger than its view (clamped).
    static LevelCamera Fit(const eng::Rect& area, float scale, int minX, int minY, int maxX, int maxY,
                           eng::Vec2 scroll = {});
    // The same into the fallback area.
    static LevelCamera Fit(eng::Vec2 screen, int minX, int minY, int maxX, int maxY);

    // A cell's side in screen pixels, and the screen position of the centre of cell (0, 0).
    float CellSize() const { return _cell; }
    eng::Vec2 Origin() const { return _origin; }
    // The area inside the margins: rooms outside it are not shown.
    const eng::Rect& View() const { return _view; }
    // How far the floor can scroll each way (zero where it fits), and where it is scrolled to.
    eng::Vec2 ScrollRange() const { return _range; }
    eng::Vec2 Scroll() const { return _scroll; }
    // The room drawn for a cell: its square less a thin gap to its neighbours.
    eng::Rect RoomRect(int x, int y) const;
    // The cell whose room holds the screen point; false between rooms and outside the view.
    bool CellAt(eng::Vec2 screen, int& x, int& y) const;

private:
    float _cell = 0;
    float _gap = 0;
    eng::Vec2 _origin;
    eng::Rect _view;
    eng::Vec2 _range;
    eng::Vec2 _scroll;
};

}  // namespace cq
