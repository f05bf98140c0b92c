/*
 * Flips a stored state on a click and keeps a linked object's visibility in step with it.
 */
#include "engine/ui/Toggle.h"

#include "engine/scene/FieldReader.h"
#include "engine/scene/GameObject.h"

namespace eng {

void Toggle::ReadFields(FieldReader& reader) {
    Selectable::ReadFields(reader);
    reader.Field("isOn", _isOn);
    reader.RefObject("graphic", graphic);
    _onValueChanged.Read(reader, "onValueChanged", *this);
}

// ReadFields sets _isOn directly, so the graphic is first matched here, without notifying.
void Toggle::Awake() {
    if (graphic) graphic->SetActive(_isOn);
}

void Toggle::SetIsOn(bool on, bool notify) {
    // Done before the equality test, so repeating a state still corrects the graphic.
    if (graphic) graphic->SetActive(on);
    if (on == _isOn) return;
    _isOn = on;
    if (!notify) return;
    _listeners.Call(on);
    _onValueChanged.Send(Object(), on ? "true" : "false");
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) SetIsOn(!_isOn);
}

}  // namespace eng
