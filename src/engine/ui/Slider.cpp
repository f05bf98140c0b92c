/*
 * Keeps a number within a range and mirrors it in the anchors of two rectangles. A pointer
 * position becomes a fraction of the control's width, then a value. Authored and pointer input
 * both end in SetValue, which moves the visuals before it calls listeners and then bindings.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Format.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace eng {

void Slider::ReadFields(FieldReader& reader) {
    Selectable::ReadFields(reader);
    reader.Field("minValue", minValue);
    reader.Field("maxValue", maxValue);
    reader.Field("wholeNumbers", wholeNumbers);
    float value = minValue;
    reader.Field("value", value);
    if (maxValue < minValue) reader.Fail("maxValue", "is below minValue");
    else if (value < minValue || value > maxValue) reader.Fail("value", "is outside minValue..maxValue");
    // Needs the range and wholeNumbers read first. It notifies nobody, and Awake places the
    // rectangles read below.
    SetValue(value, false);
    reader.Ref("fillRect", fillRect);
    reader.Ref("handleRect", handleRect);
    _onValueChanged.Read(reader, "onValueChanged", *this);
}

void Slider::SetValue(float value, bool notify) {
    // NaN would pass through std::clamp, and std::clamp requires its low bound not to exceed its
    // high one.
    float v = std::isnan(value) ? minValue : std::clamp(value, minValue, std::max(minValue, maxValue));
    if (wholeNumbers) v = std::round(v);
    // The visuals are refreshed even so, since the public range may have changed.
    if (v == _value) return UpdateVisuals();
    _value = v;
    UpdateVisuals();
    if (!notify) return;
    _listeners.Call(v);
    std::string text = wholeNumbers ? std::to_string(static_cast<long long>(v)) : Format("{0}", v);
    _onValueChanged.Send(Object(), text);
}

// Range 10..30 with value 15 gives 0.25; an empty range gives 0 instead of dividing by zero.
float Slider::NormalizedValue() const { return maxValue > minValue ? (_value - minValue) / (maxValue - minValue) : 0; }

void Slider::SetNormalizedValue(float fraction) { SetValue(minValue + std::clamp(fraction, 0.0f, 1.0f) * (maxValue - minValue)); }

void Slider::UpdateVisuals() {
    float f = NormalizedValue();
    if (fillRect) {
        fillRect->anchorMin.x = 0;
        fillRect->anchorMax.x = f;
    }
    if (handleRect) handleRect->anchorMin.x = handleRect->anchorMax.x = f;
}

void Slider::SetFromPointer(Vec2 screenPosition) {
    if (!IsInteractable()) return;
    auto* rt = Object()->GetComponent<RectTransform>();
    if (!rt) return;
    Vec2 screen = RectTransform::ScreenSize();
    Rect r = rt->LocalRect();
    Vec2 local = rt->FromScreen(screenPosition, screen);
    // A local x of 50 in a width of 200 gives 0.25.
    SetNormalizedValue(r.w > 0 ? local.x / r.w : 0);
}

void Slider::OnPointerDown(const PointerEventData& data) {
    Selectable::OnPointerDown(data);
    SetFromPointer(data.position);
}

void Slider::OnDrag(const PointerEventData& data) { SetFromPointer(data.position); }

}  // namespace eng
