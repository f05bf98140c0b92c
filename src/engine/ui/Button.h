// A control that runs its listeners and its authored "onClick" bindings when tapped: a press shows at
// once (the face scales to 0.96 and darkens by 10 %), the click fires on a release inside. A button
// that is not interactable (itself, or under a CanvasGroup that is not) draws at 40 % alpha, shows no
// press and never clicks.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/MessageBinding.h"
#include "engine/ui/Pointer.h"

namespace eng {

class Button final : public Component, public PointerHandler {
public:
    bool interactable = true;

    void ReadFields(FieldReader& reader) override;

    int AddListener(std::function<void()> listener);
    void RemoveListener(int id);
    // Runs the listeners, then the authored bindings, as a release inside would; nothing when the
    // button cannot be used.
    void Click();
    // Interactable itself and under every canvas group above it.
    bool IsInteractable() const;
    bool IsPressed() const { return _pressed; }

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerClick(const PointerEventData& data) override;

protected:
    void BeginDrawTree(Canvas& canvas) override;
    void EndDrawTree(Canvas& canvas) override;
    void OnDestroy() override;

private:
    void SetPressed(bool pressed);

    std::vector<std::pair<int, std::function<void()>>> _listeners;
    int _nextId = 1;
    MessageBindings _onClick;
    bool _pressed = false;
    int _pushedAlpha = 0;
    int _pushedBrightness = 0;
};

// Shared by the controls: the look of "pressed" and "disabled".
inline constexpr float kPressedScale = 0.96f;
inline constexpr float kPressedBrightness = 0.9f;
inline constexpr float kDisabledAlpha = 0.4f;

}  // namespace eng
