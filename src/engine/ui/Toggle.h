// An on/off control: a tap flips it, its "graphic" object (a check mark) is shown while it is on, and
// its listeners and authored "onValueChanged" bindings hear every change (bindings without an argument
// get "true" or "false"). Looks and the interactable rules: Selectable.
// Authored: "isOn", "graphic" {"ref"}, "onValueChanged" (as a button's "onClick").
#pragma once

#include <functional>

#include "engine/ui/Listeners.h"
#include "engine/ui/MessageBinding.h"
#include "engine/ui/Selectable.h"

namespace eng {

class Toggle final : public Selectable {
public:
    GameObject* graphic = nullptr;

    void ReadFields(FieldReader& reader) override;

    bool IsOn() const { return _isOn; }
    // Sets the state; listeners and bindings hear it when it changed and `notify` is set.
    void SetIsOn(bool on, bool notify = true);
    int AddListener(std::function<void(bool)> listener) { return _listeners.Add(std::move(listener)); }
    void RemoveListener(int id) { _listeners.Remove(id); }

    void OnPointerClick(const PointerEventData& data) override;

protected:
    void Awake() override;
    void OnDestroy() override { _listeners.Clear(); }

private:
    bool _isOn = false;
    Listeners<bool> _listeners;
    MessageBindings _onValueChanged;
};

}  // namespace eng
