// A control that runs its listeners and then its authored "onClick" bindings (see MessageBinding.h)
// when tapped: the click fires on a release inside. Looks and the interactable rules: Selectable.
#pragma once

#include <functional>

#include "engine/ui/Listeners.h"
#include "engine/ui/MessageBinding.h"
#include "engine/ui/Selectable.h"

namespace eng {

class Button final : public Selectable {
public:
    void ReadFields(FieldReader& reader) override;

    int AddListener(std::function<void()> listener);
    void RemoveListener(int id);
    // Runs the listeners, then the authored bindings, as a release inside would; nothing when the
    // button cannot be used.
    void Click();

    void OnPointerClick(const PointerEventData& data) override;
    // Whether a click sends `message` (with `argument`, for bindings authored with one): how a program
    // that plays by touch finds the control for what it means to do.
    bool Sends(std::string_view message, std::string_view argument = {}) const { return _onClick.Sends(message, argument); }

protected:
    void OnDestroy() override;

private:
    Listeners<> _listeners;
    MessageBindings _onClick;
};

}  // namespace eng
