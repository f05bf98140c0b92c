/*
 * Gathers changed areas into a short list of rectangles and decides when their total is large
 * enough to redraw everything. Each added rectangle is rounded outwards, cut to the screen and
 * merged until no two in the list touch. If more than kMostRects remain, the pair whose union
 * wastes the least area is joined and the touching test runs again.
 */
#include "engine/render/DamageRegion.h"

#include <cmath>
#include <limits>

namespace eng {
namespace {

Rect Union(const Rect& a, const Rect& b) {
    const float l = std::min(a.x, b.x), t = std::min(a.y, b.y);
    return {l, t, std::max(a.Right(), b.Right()) - l, std::max(a.Bottom(), b.Bottom()) - t};
}

bool Touch(const Rect& a, const Rect& b) {
    // Equality counts, so rectangles that merely share an edge are merged too.
    return a.x <= b.Right() && b.x <= a.Right() && a.y <= b.Bottom() && b.y <= a.Bottom();
}

float Area(const Rect& r) { return r.w * r.h; }

}  // namespace

Rect DamageRegion::Grown(const Rect& rect) const {
    const float l = std::floor(rect.x) - 1, t = std::floor(rect.y) - 1;
    // A span from 10.2 to 20.5 becomes 9 to 22 before the cut to the screen.
    return Rect{l, t, std::ceil(rect.Right()) + 1 - l, std::ceil(rect.Bottom()) + 1 - t}.Intersect(_screen);
}

void DamageRegion::Add(const Rect& rect) {
    if (_whole || rect.Empty()) return;
    const Rect r = Grown(rect);
    if (r.Empty()) return;
    _rects.push_back(r);
    MergeTouching();
    while (static_cast<int>(_rects.size()) > kMostRects) {
        std::size_t bi = 0, bj = 1;
        float best = std::numeric_limits<float>::max();
        for (std::size_t i = 0; i < _rects.size(); ++i)
            for (std::size_t j = i + 1; j < _rects.size(); ++j) {
                // The extra area a union would cover: two 10 by 10 squares side by side with a gap
                // of 5 give 250 - 200 = 50.
                const float growth = Area(Union(_rects[i], _rects[j])) - Area(_rects[i]) - Area(_rects[j]);
                if (growth < best) {
                    best = growth;
                    bi = i;
                    bj = j;
                }
            }
        _rects[bi] = Union(_rects[bi], _rects[bj]);
        // bj is greater than bi, so this erase does not move the union just stored at bi.
        _rects.erase(_rects.begin() + static_cast<std::ptrdiff_t>(bj));
        MergeTouching();
    }
}

bool DamageRegion::Holds(const Rect& rect) const {
    const Rect g = Grown(rect);
    for (const Rect& r : _rects)
        if (g.x >= r.x && g.y >= r.y && g.Right() <= r.Right() && g.Bottom() <= r.Bottom()) return true;
    return false;
}

void DamageRegion::MergeTouching() {
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < _rects.size() && !merged; ++i)
            for (std::size_t j = i + 1; j < _rects.size(); ++j)
                if (Touch(_rects[i], _rects[j])) {
                    _rects[i] = Union(_rects[i], _rects[j]);
                    _rects.erase(_rects.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                    // The erase has shifted the list, so the scan starts again from the front.
                    // Each merge removes one entry, which is why the loop ends.
                    break;
                }
    }
}

bool DamageRegion::Whole() const {
    if (_whole) return true;
    float area = 0;
    // Add leaves no overlaps in the list, so plain addition counts no pixel twice.
    for (const Rect& r : _rects) area += Area(r);
    return area > kWholeShare * Area(_screen);
}

}  // namespace eng
