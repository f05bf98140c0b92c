#include "engine/ui/Button.h"

#include <algorithm>

#include "engine/render/Canvas.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace eng {

void Button::ReadFields(FieldReader& reader) {
    reader.Field("interactable", interactable);
    _onClick.Read(reader, "onClick", *this);
}

int Button::AddListener(std::function<void()> listener) {
    _listeners.emplace_back(_nextId, std::move(listener));
    return _nextId++;
}

void Button::RemoveListener(int id) {
    _listeners.erase(std::remove_if(_listeners.begin(), _listeners.end(), [id](const auto& l) { return l.first == id; }),
                     _listeners.end());
}

bool Button::IsInteractable() const { return interactable && CanvasGroup::Interactable(Object()); }

void Button::Click() {
    if (!IsInteractable()) return;
    // A listener may add or remove listeners (or close the panel): run the ones there were.
    auto listeners = _listeners;
    for (auto& l : listeners)
        if (l.second) l.second();
    _onClick.Send(Object());
}

void Button::SetPressed(bool pressed) {
    _pressed = pressed;
    if (auto* rt = Object()->GetComponent<RectTransform>()) rt->SetFeedbackScale(pressed ? kPressedScale : 1.0f);
}

void Button::OnPointerDown(const PointerEventData&) { SetPressed(IsInteractable()); }

void Button::OnPointerUp(const PointerEventData&) { SetPressed(false); }

void Button::OnPointerClick(const PointerEventData&) { Click(); }

void Button::BeginDrawTree(Canvas& canvas) {
    if (_pressed && !IsInteractable()) SetPressed(false);
    _pushedAlpha = _pushedBrightness = 0;
    if (!IsInteractable()) {
        canvas.PushAlpha(kDisabledAlpha);
        _pushedAlpha = 1;
    } else if (_pressed) {
        canvas.PushBrightness(kPressedBrightness);
        _pushedBrightness = 1;
    }
}

void Button::EndDrawTree(Canvas& canvas) {
    if (_pushedAlpha) canvas.PopAlpha();
    if (_pushedBrightness) canvas.PopBrightness();
}

void Button::OnDestroy() { _listeners.clear(); }

}  // namespace eng
