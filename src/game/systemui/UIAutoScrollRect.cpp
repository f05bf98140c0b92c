/*
 * Drives the scrolling from LocalUpdate through one flag: a drag clears it, and the first
 * undragged frame at resting speed sets it again.
 */
#include "game/systemui/UIAutoScrollRect.h"

#include <cmath>

#include "engine/scene/FieldReader.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"

namespace cq {

namespace {

// Reference pixels a second under which a fling counts as spent.
constexpr float kRestingSpeed = 1.0f;

}  // namespace

void UIAutoScrollRect::ReadFields(eng::FieldReader& reader) {
    reader.Ref("scrollView", scrollView);
    reader.Field("autoScrollSpeed", autoScrollSpeed);
}

void UIAutoScrollRect::Init(ElementPool* pool) {
    BehaviourEx::Init(pool);
    _autoScrolling = true;
}

float UIAutoScrollRect::Advance(float from, float delta) {
    float p = from + delta;
    // One wrap is enough while a step is shorter than the content: 0.98 moved by 0.05 gives 1.03,
    // which becomes 0.03.
    if (p < 0) p += 1;
    else if (p > 1) p -= 1;
    return p;
}

void UIAutoScrollRect::LocalUpdate(float deltaTime) {
    BehaviourEx::LocalUpdate(deltaTime);
    if (!scrollView || !scrollView->content) return;
    if (scrollView->IsDragging()) {
        _autoScrolling = false;
        return;
    }
    const eng::Vec2 v = scrollView->Velocity();
    if (!_autoScrolling && std::hypot(v.x, v.y) > kRestingSpeed) return;
    _autoScrolling = true;
    const eng::Rect size = scrollView->content->LocalRect();
    eng::Vec2 p = scrollView->NormalizedPosition();
    // Content units, so dividing by the length gives the normalized step: 30 a second over 600
    // units is 0.05 a second.
    const float step = autoScrollSpeed * deltaTime;
    if (scrollView->horizontal && size.w > 0) p.x = Advance(p.x, step / size.w);
    if (scrollView->vertical && size.h > 0) p.y = Advance(p.y, step / size.h);
    scrollView->SetNormalizedPosition(p);
}

}  // namespace cq
