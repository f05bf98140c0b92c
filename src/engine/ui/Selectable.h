// What every control shares: the interactable flag (its own and the canvas groups' above it), the
// pressed look (the face scales to 0.96 and darkens by 10 % as soon as it is pressed) and the disabled
// look (40 % alpha, no press feedback).
#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/Pointer.h"

namespace eng {

inline constexpr float kPressedScale = 0.96f;
inline constexpr float kPressedBrightness = 0.9f;
inline constexpr float kDisabledAlpha = 0.4f;

class Selectable : public Component, public PointerHandler {
public:
    bool interactable = true;

    // Reads "interactable".
    void ReadFields(FieldReader& reader) override;
    // Interactable itself and under every canvas group above it.
    bool IsInteractable() const;
    bool IsPressed() const { return _pressed; }

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;

protected:
    // Controls that move a part under the finger (a slider) show no pressed face.
    virtual bool ShowsPress() const { return true; }
    void BeginDrawTree(Canvas& canvas) override;
    void EndDrawTree(Canvas& canvas) override;
    void SetPressed(bool pressed);

private:
    bool _pressed = false;
    bool _pushedAlpha = false;
    bool _pushedBrightness = false;
};

}  // namespace eng
