// The parts of the screen that changed since the last frame, as a few whole-pixel rectangles: what a
// canvas that keeps its last picture needs to draw again. Rectangles that touch are merged, and when
// too many are left the closest pair is merged, so a frame never redraws the same pixels many times.
// When the changes cover most of the screen, redrawing it whole is cheaper than cutting it up.
#pragma once

#include <vector>

#include "engine/render/Rect.h"

namespace eng {

class DamageRegion final {
public:
    // Rectangles beyond this many are merged.
    static constexpr int kMostRects = 6;
    // Past this share of the screen the whole screen is redrawn.
    static constexpr float kWholeShare = 0.6f;

    explicit DamageRegion(Rect screen) : _screen(screen) {}

    // Marks a rectangle (any pixel it touches, and one more around it for smoothed edges) as changed.
    void Add(const Rect& rect);
    void AddWhole() { _whole = true; }

    // True when the whole screen is to be drawn.
    bool Whole() const;
    // The rectangles to draw, disjoint, within the screen (meaningless when Whole()).
    const std::vector<Rect>& Rects() const { return _rects; }
    // Whether one of the rectangles holds all of `rect` (after the same rounding as Add).
    bool Holds(const Rect& rect) const;

private:
    Rect Grown(const Rect& rect) const;
    void MergeTouching();

    Rect _screen;
    bool _whole = false;
    std::vector<Rect> _rects;
};

}  // namespace eng
