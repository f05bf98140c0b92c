// An axis-aligned rectangle in screen pixels (origin top-left, y down), and the inset of a nine-slice frame.
#pragma once

#include <algorithm>
#include <array>

#include "engine/core/Vec2.h"

namespace eng {

struct Rect {
    float x = 0;
    float y = 0;
    float w = 0;
    float h = 0;

    float Right() const { return x + w; }
    float Bottom() const { return y + h; }
    bool Empty() const { return w <= 0 || h <= 0; }
    bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
    // The overlap of two rectangles; empty (zero size) when they do not meet.
    Rect Intersect(const Rect& o) const {
        float l = std::max(x, o.x), t = std::max(y, o.y);
        float r = std::min(Right(), o.Right()), b = std::min(Bottom(), o.Bottom());
        if (r <= l || b <= t) return {l, t, 0, 0};
        return {l, t, r - l, b - t};
    }
    friend bool operator==(const Rect& a, const Rect& b) {
        return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
    }
};

// The smallest rectangle holding every corner of a quadrilateral.
inline Rect BoundsOf(const std::array<Vec2, 4>& corners) {
    float l = corners[0].x, t = corners[0].y, r = l, b = t;
    for (const Vec2& c : corners) {
        l = std::min(l, c.x);
        t = std::min(t, c.y);
        r = std::max(r, c.x);
        b = std::max(b, c.y);
    }
    return {l, t, r - l, b - t};
}

// Widths of a nine-slice frame's fixed borders, in texture pixels.
struct Borders {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
};

}  // namespace eng
