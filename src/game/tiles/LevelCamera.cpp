#include "game/tiles/LevelCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace cq {

LevelCamera LevelCamera::Fit(eng::Vec2 screen, int minX, int minY, int maxX, int maxY) {
    const float s = eng::UiScale(screen);
    const int columns = std::max(1, maxX - minX + 1);
    const int rows = std::max(1, maxY - minY + 1);
    const float left = kMargin * s;
    const float top = (kTopBar + kMargin) * s;
    const float width = std::max(0.0f, screen.x - 2 * kMargin * s);
    const float height = std::max(0.0f, screen.y - (kTopBar + kBottomBar + 2 * kMargin) * s);
    LevelCamera camera;
    camera._cell = std::min(width / static_cast<float>(columns), height / static_cast<float>(rows));
    camera._gap = camera._cell * 0.04f;
    const float usedW = camera._cell * static_cast<float>(columns);
    const float usedH = camera._cell * static_cast<float>(rows);
    const float x0 = left + (width - usedW) / 2;
    const float y0 = top + (height - usedH) / 2;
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
    if (_cell <= 0) return false;
    const int cx = static_cast<int>(std::floor((screen.x - _origin.x) / _cell + 0.5f));
    const int cy = static_cast<int>(std::floor((screen.y - _origin.y) / _cell + 0.5f));
    if (!RoomRect(cx, cy).Contains(screen)) return false;
    x = cx;
    y = cy;
    return true;
}

}  // namespace cq
