// A value between a minimum and a maximum set by pressing or dragging along the control (left to right).
// Its "fillRect" object grows from the left to the value and its "handleRect" object stands at it.
// Listeners and authored "onValueChanged" bindings hear every change (bindings without an argument get
// the value as text). Authored: "minValue", "maxValue", "value", "wholeNumbers", "fillRect" {"ref"},
// "handleRect" {"ref"}, "interactable", "onValueChanged".
#pragma once

#include <functional>

#include "engine/ui/Listeners.h"
#include "engine/ui/MessageBinding.h"
#include "engine/ui/Selectable.h"

namespace eng {

class RectTransform;

class Slider final : public Selectable {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    RectTransform* fillRect = nullptr;
    RectTransform* handleRect = nullptr;

    void ReadFields(FieldReader& reader) override;

    float Value() const { return _value; }
    // Clamped to the range (and rounded with wholeNumbers); listeners hear it when it changed and
    // `notify` is set.
    void SetValue(float value, bool notify = true);
    // The value as a fraction of the range, 0..1.
    float NormalizedValue() const;
    void SetNormalizedValue(float fraction);
    int AddListener(std::function<void(float)> listener) { return _listeners.Add(std::move(listener)); }
    void RemoveListener(int id) { _listeners.Remove(id); }

    void OnPointerDown(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    bool WantsDrag() const override { return true; }

protected:
    bool ShowsPress() const override { return false; }
    void Awake() override { UpdateVisuals(); }
    void OnDestroy() override { _listeners.Clear(); }

private:
    void SetFromPointer(Vec2 screenPosition);
    void UpdateVisuals();

    float _value = 0;
    Listeners<float> _listeners;
    MessageBindings _onValueChanged;
};

}  // namespace eng
