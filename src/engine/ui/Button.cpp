/*
 * A pointer release and a call from code both end in Click, so the same interactable test guards
 * both, and code listeners have run before the authored bindings are sent.
 */
#include "engine/ui/Button.h"

#include "engine/scene/FieldReader.h"

namespace eng {

void Button::ReadFields(FieldReader& reader) {
    Selectable::ReadFields(reader);
    _onClick.Read(reader, "onClick", *this);
}

int Button::AddListener(std::function<void()> listener) { return _listeners.Add(std::move(listener)); }

void Button::RemoveListener(int id) { _listeners.Remove(id); }

void Button::Click() {
    if (!IsInteractable()) return;
    _listeners.Call();
    _onClick.Send(Object());
}

void Button::OnPointerClick(const PointerEventData&) { Click(); }

void Button::OnDestroy() { _listeners.Clear(); }

}  // namespace eng
