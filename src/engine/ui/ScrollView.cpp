/*
 * Scrolls by shifting the offsets of the content's RectTransform, in the viewport's reference
 * pixels. An axis runs from 0 at the start down to a negative minimum at the far end. OnBeginDrag
 * records where pointer and content stood, and OnDrag places the content from those two. Meanwhile
 * Update measures the speed, and after the release it uses that speed for the fling or eases an
 * overscroll back. The position is always read back from the content rather than kept here, so
 * moves made from outside are picked up.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/Canvas.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSettings.h"

namespace eng {
namespace {

constexpr float kStopSpeed = 1;        // reference pixels per second
constexpr float kSettle = 0.5f;        // reference pixels from the end that count as there
constexpr float kHintWidth = 3;        // reference pixels
constexpr float kHintMargin = 2;
const Color kHintColor{169, 162, 147, 150};

// The elastic stretch of a pull of `over` past an end of a viewport `view` long: it gives less the
// further it goes and never reaches the viewport's length.
float Rubber(float over, float view) {
    // Without a length there is nothing to divide by. Otherwise a pull of 400 on a viewport of 400
    // shows as about 142.
    if (view <= 0) return 0;
    return (1 - 1 / (std::fabs(over) * 0.55f / view + 1)) * view * (over < 0 ? -1.0f : 1.0f);
}

float& Axis(Vec2& v, int a) { return a == 0 ? v.x : v.y; }

}  // namespace

void ScrollView::ReadFields(FieldReader& reader) {
    reader.Ref("content", content);
    reader.Field("vertical", vertical);
    reader.Field("horizontal", horizontal);
    reader.Field("inertia", inertia);
    reader.Field("decelerationRate", decelerationRate);
    if (decelerationRate < 0 || decelerationRate > 1) reader.Fail("decelerationRate", "expected a number from 0 to 1");
    reader.Field("elasticity", elasticity);
    if (elasticity <= 0) reader.Fail("elasticity", "expected seconds above 0");
    reader.Field("scrollHint", scrollHint);
}

void ScrollView::Awake() {
    if (auto* rt = Object()->GetComponent<RectTransform>()) rt->clipChildren = true;
}

Vec2 ScrollView::ViewSize() const {
    auto* rt = Object()->GetComponent<RectTransform>();
    Rect r = rt ? rt->LocalRect() : Rect{};
    return {r.w, r.h};
}

Vec2 ScrollView::ContentSize() const {
    if (!content) return {};
    Rect r = content->LocalRect();
    return {r.w, r.h};
}

// Counts only anchorMin and offsetMin; a localPosition or localScale on the content's object is
// not seen here.
Vec2 ScrollView::ContentPosition() const {
    if (!content) return {};
    Vec2 view = ViewSize();
    return Vec2{view.x * content->anchorMin.x, view.y * content->anchorMin.y} + content->offsetMin;
}

void ScrollView::SetContentPosition(Vec2 position) {
    if (!content) return;
    // Both offsets move by the same shift, so the content keeps its size, and an axis that is
    // switched off keeps its place whatever the caller asks.
    Vec2 shift = position - ContentPosition();
    if (!horizontal) shift.x = 0;
    if (!vertical) shift.y = 0;
    content->offsetMin = content->offsetMin + shift;
    content->offsetMax = content->offsetMax + shift;
}

void ScrollView::Range(Vec2& min, Vec2& max) const {
    Vec2 view = ViewSize(), size = ContentSize();
    max = {0, 0};
    // Content of 1000 in a view of 400 ranges from -600 to 0. Content that fits has both ends at
    // 0, so it can't be scrolled.
    min = {std::min(0.0f, view.x - size.x), std::min(0.0f, view.y - size.y)};
}

Vec2 ScrollView::Overscroll() const {
    Vec2 min, max, p = ContentPosition(), out;
    Range(min, max);
    for (int a = 0; a < 2; ++a) {
        float v = Axis(p, a);
        // Positive past the top or left end, negative past the bottom or right one.
        Axis(out, a) = v > Axis(max, a) ? v - Axis(max, a) : v < Axis(min, a) ? v - Axis(min, a) : 0;
    }
    return out;
}

Vec2 ScrollView::NormalizedPosition() const {
    Vec2 min, max, p = ContentPosition(), out;
    Range(min, max);
    for (int a = 0; a < 2; ++a) {
        float span = Axis(max, a) - Axis(min, a);
        // In a range of -600 to 0, position -150 gives 0.25. An axis without a span gives 0
        // instead of dividing by zero.
        Axis(out, a) = span > 0 ? std::clamp((Axis(max, a) - Axis(p, a)) / span, 0.0f, 1.0f) : 0;
    }
    return out;
}

void ScrollView::SetNormalizedPosition(Vec2 position) {
    Vec2 min, max, p;
    Range(min, max);
    for (int a = 0; a < 2; ++a)
        Axis(p, a) = Axis(max, a) - std::clamp(Axis(position, a), 0.0f, 1.0f) * (Axis(max, a) - Axis(min, a));
    // Otherwise a fling still running would carry the content away from the new position.
    _velocity = {};
    SetContentPosition(p);
}

void ScrollView::OnBeginDrag(const PointerEventData& data) {
    auto* rt = Object()->GetComponent<RectTransform>();
    if (!rt || !content) return;
    _dragging = true;
    _velocity = {};
    // Measured in the viewport, which stays put, and not in the content, which moves under the
    // finger.
    _pointerStart = rt->FromScreen(data.position, RectTransform::ScreenSize());
    _contentStart = ContentPosition();
    _lastPosition = _contentStart;
}

void ScrollView::OnDrag(const PointerEventData& data) {
    auto* rt = Object()->GetComponent<RectTransform>();
    if (!_dragging || !rt) return;
    Vec2 pointer = rt->FromScreen(data.position, RectTransform::ScreenSize());
    // Worked out from the start of the drag each time, so the damping below applies once to the
    // whole pull and does not build up from event to event.
    Vec2 target = _contentStart + (pointer - _pointerStart);
    Vec2 min, max, view = ViewSize();
    Range(min, max);
    for (int a = 0; a < 2; ++a) {
        float& v = Axis(target, a);
        if (v > Axis(max, a)) v = Axis(max, a) + Rubber(v - Axis(max, a), Axis(view, a));
        else if (v < Axis(min, a)) v = Axis(min, a) + Rubber(v - Axis(min, a), Axis(view, a));
    }
    SetContentPosition(target);
}

void ScrollView::OnEndDrag(const PointerEventData&) {
    _dragging = false;
    // Without inertia the measured speed is dropped here, so the content stays where it was
    // released unless it is past an end.
    if (!inertia) _velocity = {};
}

void ScrollView::Update() {
    if (!content) return;
    float dt = Time::UnscaledDeltaTime();
    // The speed below divides by the frame time.
    if (dt <= 0) return;
    Vec2 p = ContentPosition();
    if (_dragging) {
        // The speed the content moved at, smoothed over the last frames, for the fling at the release.
        Vec2 speed = (p - _lastPosition) * (1 / dt);
        // At 60 frames a second each frame moves the speed about a sixth of the way to the newest
        // value, so a finger held still before the release lets the fling fade. The cap at 1 keeps
        // a long frame from overshooting.
        float k = std::min(1.0f, dt * 10);
        _velocity = _velocity + (speed - _velocity) * k;
        _lastPosition = p;
        return;
    }
    Vec2 over = Overscroll();
    if (over == Vec2{} && std::fabs(_velocity.x) < kStopSpeed && std::fabs(_velocity.y) < kStopSpeed) {
        _velocity = {};
        return;
    }
    Vec2 next = p;
    for (int a = 0; a < 2; ++a) {
        float& v = Axis(_velocity, a);
        float o = Axis(over, a);
        if (o != 0) {
            // Past an end: the fling dies quickly and the content eases back to the end (at once
            // under reduced motion).
            v = 0;
            float back = UiSettings::ReduceMotion() ? 0 : o * std::exp(-dt / elasticity);
            // p - o is the end itself. With o = 50 and dt equal to elasticity, about 18.4 remains.
            // The decay alone would never reach 0, so the last half pixel is snapped.
            Axis(next, a) = Axis(p, a) - o + (std::fabs(back) < kSettle ? 0 : back);
        } else if (inertia) {
            Axis(next, a) = Axis(p, a) + v * dt;
            // The power of dt makes the loss of speed independent of the frame rate: at 0.135 a
            // speed of 1000 is down to 135 after one second, however many frames that took.
            v *= std::pow(decelerationRate, dt);
            if (std::fabs(v) < kStopSpeed) v = 0;
        }
    }
    SetContentPosition(next);
    // A fling that carried the content past an end keeps its stretch elastic, never beyond the viewport.
    Vec2 min, max, view = ViewSize(), q = ContentPosition();
    Range(min, max);
    for (int a = 0; a < 2; ++a) {
        // One long frame can carry a fling far out; in a view of 400 it is held to 200 past either
        // end, and the next updates ease it back.
        float v = Axis(q, a), limit = Axis(view, a) * 0.5f;
        Axis(q, a) = std::clamp(v, Axis(min, a) - limit, Axis(max, a) + limit);
    }
    SetContentPosition(q);
}

void ScrollView::EndDrawTree(Canvas& canvas) {
    auto* rt = Object()->GetComponent<RectTransform>();
    if (!scrollHint || !rt || !content) return;
    Vec2 view = ViewSize(), size = ContentSize(), n = NormalizedPosition();
    Vec2 screen = canvas.Size();
    float px = rt->PixelScale(screen);
    for (int a = 0; a < 2; ++a) {
        bool on = a == 0 ? horizontal : vertical;
        float v = Axis(view, a), c = Axis(size, a);
        // The half pixel of tolerance keeps a rounding difference from showing a hint on content
        // that fits.
        if (!on || c <= v + 0.5f || v <= 0) continue;
        float track = v - 2 * kHintMargin;
        // A view of 400 over content of 1000 has a track of 396 and a hint 158.4 long, which
        // starts at 2 and, fully scrolled, ends at 398. The floor of 16 keeps it visible on very
        // long content.
        float length = std::max(track * v / c, 16.0f);
        float at = kHintMargin + (track - length) * Axis(n, a);
        Vec2 topLeft = a == 1 ? Vec2{view.x - kHintWidth - kHintMargin, at} : Vec2{at, view.y - kHintWidth - kHintMargin};
        Vec2 sz = a == 1 ? Vec2{kHintWidth, length} : Vec2{length, kHintWidth};
        Vec2 s = rt->ToScreen(topLeft, screen);
        canvas.FillRoundedRect({s.x, s.y, sz.x * px, sz.y * px}, kHintWidth * px / 2, kHintColor);
    }
}

}  // namespace eng
