/*
 * Turns anchors, offsets, pivot and scales into a place on the screen. Placed() first resolves the
 * nearest ancestor that has a RectTransform, up to the root, which starts from UiScale, and then
 * derives this element's size, scale and origin from it. The rectangle and point conversions all
 * read that one placement. Drawing and RectOf record the screen size in g_screen, which LocalRect
 * relies on because it takes no screen of its own.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/Canvas.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/UiSettings.h"

namespace eng {
namespace {

Vec2 g_screen{RectTransform::kReferenceWidth, RectTransform::kReferenceHeight};

Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }

// Ancestors without a RectTransform are skipped, so their localPosition and localScale have no
// effect on the layout.
const RectTransform* ParentTransform(const GameObject* object) {
    for (const GameObject* o = object ? object->Parent() : nullptr; o; o = o->Parent())
        if (auto* rt = o->GetComponent<RectTransform>()) return rt;
    return nullptr;
}

}  // namespace

float UiScale(Vec2 screen) {
    // The smaller ratio keeps the whole reference canvas on the screen: 1080x2400 gives min(2,
    // 2.5) = 2 before the player's scale.
    float fit = std::min(screen.x / RectTransform::kReferenceWidth, screen.y / RectTransform::kReferenceHeight);
    return std::max(fit, 0.0f) * UiSettings::Scale();
}

float UiScaleAtLeast(Vec2 screen, float minWidth) {
    const float u = UiScale(screen);
    // Lowers the scale only when minWidth would not fit: at u = 3 a minWidth of 540 needs 1620
    // pixels, so a 1080 screen gets 2 instead.
    return minWidth > 0 && u * minWidth > screen.x ? screen.x / minWidth : u;
}

void RectTransform::ReadFields(FieldReader& reader) {
    reader.Field("anchorMin", anchorMin);
    reader.Field("anchorMax", anchorMax);
    reader.Field("offsetMin", offsetMin);
    reader.Field("offsetMax", offsetMax);
    reader.Field("pivot", pivot);
    if (reader.Has("size") || reader.Has("anchoredPosition")) {
        if (reader.Has("offsetMin") || reader.Has("offsetMax"))
            reader.Fail(reader.Has("size") ? "size" : "anchoredPosition", "give either offsets or size and anchoredPosition");
        // Both start from the present values, so giving one keeps the other. The pivot must have
        // been read by now, since both conversions use it.
        Vec2 size = SizeDelta(), at = AnchoredPosition();
        reader.Field("size", size);
        reader.Field("anchoredPosition", at);
        SetSizeDelta(size);
        SetAnchoredPosition(at);
    }
    std::string mode;
    reader.Field("raycast", mode);
    if (mode == "stop") raycast = Raycast::Stop;
    else if (mode == "pass") raycast = Raycast::Pass;
    else if (mode == "ignore") raycast = Raycast::Ignore;
    else if (!mode.empty() && mode != "auto") reader.Fail("raycast", "expected auto, stop, pass or ignore");
    reader.Field("sortingOrder", sortingOrder);
    reader.Field("clipChildren", clipChildren);
    reader.Field("fitMargin", fitMargin);
    reader.Field("minWidth", minWidth);
}

// Resizes about the pivot, whose position is taken before the offsets change. With pivot 0.5 and
// offsets 0 and 100, a size of 60 gives offsets 20 and 80.
void RectTransform::SetSizeDelta(Vec2 size) {
    Vec2 at = AnchoredPosition();
    offsetMin = at - Mul(size, pivot);
    offsetMax = offsetMin + size;
}

Vec2 RectTransform::AnchoredPosition() const { return offsetMin + Mul(SizeDelta(), pivot); }

void RectTransform::SetAnchoredPosition(Vec2 position) {
    Vec2 shift = position - AnchoredPosition();
    offsetMin = offsetMin + shift;
    offsetMax = offsetMax + shift;
}

void RectTransform::Place(Rect inParent) {
    // With both anchors at the parent's top-left corner, a later change of the parent's size no
    // longer stretches the element.
    anchorMin = anchorMax = {0, 0};
    offsetMin = {inParent.x, inParent.y};
    offsetMax = {inParent.Right(), inParent.Bottom()};
}

// The result refers to the cached member, so a later call with another screen or changed fields
// overwrites it. The walk to the root happens on each call, even when the cache holds; that is how
// a change in an ancestor is noticed.
const RectTransform::Placement& RectTransform::Placed(Vec2 screen) const {
    Placement parent;
    if (const RectTransform* p = ParentTransform(Object())) {
        parent = p->Placed(screen);
    } else {
        float u = UiScale(screen);
        // A screen without area has scale 0 and gets an empty root instead of a division by zero.
        parent.size = u > 0 ? Vec2{screen.x / u, screen.y / u} : Vec2{};
        parent.scale = {u, u};
    }
    const GameObject* o = Object();
    // Every value the calculation below depends on has to be in here and in the comparison of
    // Inputs; one left out would leave a stale placement in use.
    Inputs in{anchorMin, anchorMax, offsetMin, offsetMax, pivot,
              o ? o->localPosition : Vec2{}, o ? o->localScale : Vec2{1, 1}, _feedbackScale, fitMargin, minWidth,
              parent.size, parent.scale, parent.origin};
    if (_cached && in == _inputs) return _placement;
    _inputs = in;
    _cached = true;
    Vec2 topLeft = Mul(parent.size, anchorMin) + offsetMin + in.position;
    Vec2 bottomRight = Mul(parent.size, anchorMax) + offsetMax + in.position;
    const Vec2 span = bottomRight - topLeft;
    // Narrower than its least width, the element is laid out that wide (and as much taller) and drawn
    // smaller, so that it covers its rectangle exactly.
    const float cover = minWidth > 0 && span.x > 0 && span.x < minWidth ? span.x / minWidth : 1.0f;
    // A span of 270x100 with minWidth 540 has cover 0.5: it is laid out as 540x200 and drawn at
    // half scale, which fills 270x100 again.
    const Vec2 size = span * (1 / cover);
    Vec2 s = in.scale * cover;
    Vec2 pivotLocal = Mul(size, pivot);
    Vec2 pivotInParent = topLeft + Mul(span, pivot);
    _placement.size = size;
    _placement.scale = Mul(parent.scale, s);
    // Stepping back from the pivot by the scaled distance keeps the pivot fixed on the screen at
    // any scale; at scale 1 this comes to topLeft.
    _placement.origin = parent.origin + Mul(parent.scale, pivotInParent - Mul(pivotLocal, s));
    float fit = 1;
    if (fitMargin >= 0) {
        // Against the element's own size: an animation's scale plays on top, not against the fit.
        const Vec2 room = parent.size - Vec2{2 * fitMargin, 2 * fitMargin};
        // In a parent 540 wide a margin of 20 leaves 500, so a box 625 wide gets 0.8. The tighter
        // axis decides for both, which keeps the proportions.
        if (size.x > 0) fit = std::min(fit, room.x / size.x);
        if (size.y > 0) fit = std::min(fit, room.y / size.y);
        fit = std::max(fit, 0.0f);
    }
    const float shrink = _feedbackScale * fit;
    if (shrink != 1) {
        // Press feedback and the fit shrink about the middle, whatever the pivot.
        Vec2 shown = Mul(size, _placement.scale);
        // Half of the lost size goes to each side: 200 pixels at 0.9 become 180, starting 10
        // further in.
        _placement.origin = _placement.origin + shown * ((1 - shrink) / 2);
        _placement.scale = _placement.scale * shrink;
    }
    return _placement;
}

Rect RectTransform::LocalRect() const {
    const Placement& p = Placed(g_screen);
    return {0, 0, p.size.x, p.size.y};
}

Rect RectTransform::ScreenRect(Vec2 screen) const {
    const Placement& p = Placed(screen);
    Rect r{p.origin.x, p.origin.y, p.size.x * p.scale.x, p.size.y * p.scale.y};
    // A negative scale mirrors the element and puts its origin at the far edge; the rectangle is
    // turned round so that width and height stay positive.
    if (r.w < 0) r = {r.x + r.w, r.y, -r.w, r.h};
    if (r.h < 0) r = {r.x, r.y + r.h, r.w, -r.h};
    return r;
}

float RectTransform::PixelScale(Vec2 screen) const {
    const Placement& p = Placed(screen);
    return std::min(std::fabs(p.scale.x), std::fabs(p.scale.y));
}

Vec2 RectTransform::ToScreen(Vec2 local, Vec2 screen) const {
    const Placement& p = Placed(screen);
    return p.origin + Mul(local, p.scale);
}

Vec2 RectTransform::FromScreen(Vec2 point, Vec2 screen) const {
    const Placement& p = Placed(screen);
    Vec2 d = point - p.origin;
    // An axis scaled to 0 has no inverse, so it answers 0.
    return {p.scale.x != 0 ? d.x / p.scale.x : 0, p.scale.y != 0 ? d.y / p.scale.y : 0};
}

Rect RectTransform::RectOf(const GameObject* object, Vec2 screen) {
    g_screen = screen;
    for (const GameObject* o = object; o; o = o->Parent())
        if (auto* rt = o->GetComponent<RectTransform>()) return rt->ScreenRect(screen);
    return {0, 0, screen.x, screen.y};
}

void RectTransform::BeginDrawTree(Canvas& canvas) {
    SetScreenSize(canvas.Size());
    // Remembered so that push and pop stay paired even if clipChildren changes while the children
    // draw.
    _pushedClip = clipChildren;
    if (_pushedClip) canvas.PushClip(ScreenRect(canvas.Size()));
}

void RectTransform::EndDrawTree(Canvas& canvas) {
    if (_pushedClip) canvas.PopClip();
    _pushedClip = false;
}

Vec2 RectTransform::ScreenSize() { return g_screen; }

void RectTransform::SetScreenSize(Vec2 screen) { g_screen = screen; }

RectTransform::Raycast RectTransform::EffectiveRaycast() const {
    if (raycast != Raycast::Auto) return raycast;
    for (auto& c : Object()->Components()) {
        // A disabled image or handler does not make the element stop pointers.
        if (!c->Enabled()) continue;
        if (dynamic_cast<const Image*>(c.get()) || dynamic_cast<const RawImage*>(c.get()) ||
            dynamic_cast<const PointerHandler*>(c.get()))
            return Raycast::Stop;
    }
    return Raycast::Ignore;
}

}  // namespace eng
