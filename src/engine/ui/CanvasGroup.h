// Settings for a whole subtree of the interface: its opacity (a panel fading in or out), whether
// pointers see it at all, and whether its controls answer.
#pragma once

#include "engine/scene/Component.h"

namespace eng {

class CanvasGroup final : public Component {
public:
    float alpha = 1;
    // Off: the object and everything below it are invisible to pointers (they fall through).
    bool blocksRaycasts = true;
    // Off: buttons, toggles, sliders and fields below it do not answer (and look disabled).
    bool interactable = true;

    void ReadFields(FieldReader& reader) override;

    // The product of the alphas of every group on `object` and its ancestors.
    static float EffectiveAlpha(const GameObject* object);
    // False when any group on `object` or its ancestors is not interactable.
    static bool Interactable(const GameObject* object);
    // False when any group on `object` or its ancestors lets pointers through.
    static bool BlocksRaycasts(const GameObject* object);

protected:
    void BeginDrawTree(Canvas& canvas) override;
    void EndDrawTree(Canvas& canvas) override;
};

}  // namespace eng
