/*
 * Turns the bounds of a grid of cells into a square cell size, an origin and a clamped scroll,
 * from which the two lookups map a cell to its rectangle and a point back to a cell. Both lookups
 * read only what Fit stored, so new bounds, screen size or scroll need a new Fit.
 */
#include "game/tiles/LevelCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace cq {

eng::Rect LevelCamera::FallbackArea(eng::Vec2 screen) {
    const float s = eng::UiScale(screen);
    const float top = kFallbackTop * s;
    // Measured up from the screen's lower edge, so a taller screen lengthens the band: at scale 1
    // it ends at 768 on a height of 960, at 908 on 1100.
    const float bottom = screen.y - (eng::RectTransform::kReferenceHeight - kFallbackBottom) * s;
    return {0, top, screen.x, std::max(0.0f, bottom - top)};
}

LevelCamera LevelCamera::Fit(eng::Vec2 screen, int minX, int minY, int maxX, int maxY) {
    return Fit(FallbackArea(screen), eng::UiScale(screen), minX, minY, maxX, maxY);
}

LevelCamera LevelCamera::Fit(const eng::Rect& area, float scale, int minX, int minY, int maxX, int maxY,
                             eng::Vec2 scroll) {
    const int columns = std::max(1, maxX - minX + 1);
    const int rows = std::max(1, maxY - minY + 1);
    const float margin = kMargin * scale;
    LevelCamera camera;
    camera._view = {area.x + margin, area.y + margin, std::max(0.0f, area.w - 2 * margin),
                    std::max(0.0f, area.h - 2 * margin)};
    const eng::Rect& v = camera._view;
    const float fit = std::min(v.w / static_cast<float>(columns), v.h / static_cast<float>(rows));
    // At scale 1 a 508 by 604 view gives 5 by 4 cells a side of 101.6. Ten columns would get 50.8,
    // so 64 holds and the floor can scroll 132 sideways.
    camera._cell = std::max(fit, std::min(kMinCell * scale, std::max(v.w, v.h)));
    camera._gap = camera._cell * 0.04f;
    const float usedW = camera._cell * static_cast<float>(columns);
    const float usedH = camera._cell * static_cast<float>(rows);
    camera._range = {std::max(0.0f, usedW - v.w), std::max(0.0f, usedH - v.h)};
    camera._scroll = {std::clamp(scroll.x, 0.0f, camera._range.x), std::clamp(scroll.y, 0.0f, camera._range.y)};
    // Centred where it fits; from the view's corner, less the scroll, where it does not.
    const float x0 = camera._range.x > 0 ? v.x - camera._scroll.x : v.x + (v.w - usedW) / 2;
    const float y0 = camera._range.y > 0 ? v.y - camera._scroll.y : v.y + (v.h - usedH) / 2;
    camera._origin = {x0 + camera._cell * (0.5f - static_cast<float>(minX)),
                      y0 + camera._cell * (0.5f - static_cast<float>(minY))};
    return camera;
}

eng::Rect LevelCamera::RoomRect(int x, int y) const {
    const float cx = _origin.x + _cell * static_cast<float>(x);
    const float cy = _origin.y + _cell * static_cast<float>(y);
    const float half = _cell / 2 - _gap / 2;
    return {cx - half, cy - half, 2 * half, 2 * half};
}

bool LevelCamera::CellAt(eng::Vec2 screen, int& x, int& y) const {
    if (_cell <= 0 || !_view.Contains(screen)) return false;
    // The added half makes floor pick the nearest cell centre, for negative indices too.
    const int cx = static_cast<int>(std::floor((screen.x - _origin.x) / _cell + 0.5f));
    const int cy = static_cast<int>(std::floor((screen.y - _origin.y) / _cell + 0.5f));
    // Drops points in the gap. The fitted bounds are not checked, so the caller must test that the
    // cell has a room.
    if (!RoomRect(cx, cy).Contains(screen)) return false;
    x = cx;
    y = cy;
    return true;
}

}  // namespace cq
