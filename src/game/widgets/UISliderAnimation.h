// A bar with its number that counts towards its target one unit per `updateTime` seconds, so a change of
// HP or light reads as a short count rather than a jump.
//
// Authored fields: "slider" {"ref"} (optional bar; make it non-interactable), "text" {"ref"} (optional
// number), "updateTime" (seconds per unit).
#pragma once

#include "game/frame/BehaviourEx.h"

namespace eng {
class Slider;
class Text;
}  // namespace eng

namespace cq {

class UISliderAnimation final : public BehaviourEx {
public:
    eng::Slider* slider = nullptr;
    eng::Text* text = nullptr;
    float updateTime = 0.05f;

    void ReadFields(eng::FieldReader& reader) override;
    void LocalUpdate(float deltaTime) override;

    void SetMax(int max);
    // Target and shown value at once.
    void Reset(int val);
    // The bar counts towards `val` from the next frame on.
    void SetValue(int val);
    // The target.
    int Value() const { return value; }
    // What the bar and the text show now.
    int Shown() const { return cur; }

private:
    void Show();

    int value = 0;
    int cur = 0;
    float timer = 0;
};

}  // namespace cq
