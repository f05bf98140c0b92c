// A viewport that scrolls its "content" child by dragging, with inertia after the release and a short
// elastic bounce past either end (the overscroll is damped, so it never goes further than the
// viewport; under reduced motion the content goes back at once at the release). It cuts its children to its rectangle and, while there is more than fits, draws a thin
// scroll hint along its right (or bottom) edge. Drags started on buttons inside it scroll it; the
// buttons then see no click.
// Authored: "content" {"ref"} (a RectTransform under the viewport, anchored at its top-left),
// "vertical" (true), "horizontal" (false), "inertia" (true), "decelerationRate" (velocity kept after a
// second, 0.135), "elasticity" (seconds to settle back, 0.1), "scrollHint" (true).
#pragma once

#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/ui/Pointer.h"

namespace eng {

class RectTransform;

class ScrollView final : public Component, public PointerHandler {
public:
    RectTransform* content = nullptr;
    bool vertical = true;
    bool horizontal = false;
    bool inertia = true;
    float decelerationRate = 0.135f;
    float elasticity = 0.1f;
    bool scrollHint = true;

    void ReadFields(FieldReader& reader) override;

    // How far it is scrolled, each axis 0 (top, left) to 1 (bottom, right); 0 when everything fits.
    Vec2 NormalizedPosition() const;
    void SetNormalizedPosition(Vec2 position);
    // Reference pixels per second.
    Vec2 Velocity() const { return _velocity; }
    void StopMovement() { _velocity = {}; }
    bool IsDragging() const { return _dragging; }
    // How far the content stands past its ends (reference pixels, 0 when within them).
    Vec2 Overscroll() const;

    bool WantsDrag() const override { return true; }
    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;

protected:
    void Awake() override;
    void Update() override;
    void EndDrawTree(Canvas& canvas) override;

private:
    // The content's top-left corner in the viewport, and the range it may take (min..max per axis).
    Vec2 ContentPosition() const;
    void SetContentPosition(Vec2 position);
    void Range(Vec2& min, Vec2& max) const;
    Vec2 ViewSize() const;
    Vec2 ContentSize() const;

    bool _dragging = false;
    Vec2 _pointerStart;  // viewport reference pixels
    Vec2 _contentStart;
    Vec2 _velocity;
    Vec2 _lastPosition;
};

}  // namespace eng
