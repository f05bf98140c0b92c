/*
 * Turns pointer events into a pressed flag, a face scale and canvas effects. Presses, releases and
 * drawing all change the flag through SetPressed.
 */
#include "engine/ui/Selectable.h"

#include "engine/render/Canvas.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace eng {

void Selectable::ReadFields(FieldReader& reader) { reader.Field("interactable", interactable); }

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::Interactable(Object()); }

void Selectable::SetPressed(bool pressed) {
    _pressed = pressed;
    // The flag is already stored, so IsPressed is right even for controls that show no press.
    if (!ShowsPress()) return;
    if (auto* rt = Object()->GetComponent<RectTransform>()) rt->SetFeedbackScale(pressed ? kPressedScale : 1.0f);
}

void Selectable::OnPointerDown(const PointerEventData&) { SetPressed(IsInteractable()); }

void Selectable::OnPointerUp(const PointerEventData&) { SetPressed(false); }

void Selectable::BeginDrawTree(Canvas& canvas) {
    bool usable = IsInteractable();
    // A control disabled while held loses its press at the next draw, which also restores its
    // scale.
    if (_pressed && !usable) SetPressed(false);
    // Remembered because the state may change before EndDrawTree, and pops must match the pushes.
    _pushedAlpha = !usable;
    _pushedBrightness = usable && _pressed && ShowsPress();
    if (_pushedAlpha) canvas.PushAlpha(kDisabledAlpha);
    if (_pushedBrightness) canvas.PushBrightness(kPressedBrightness);
}

void Selectable::EndDrawTree(Canvas& canvas) {
    if (_pushedBrightness) canvas.PopBrightness();
    if (_pushedAlpha) canvas.PopAlpha();
}

}  // namespace eng
