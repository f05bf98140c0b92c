// The review panel of the dungeon screen's widgets: when a review script opens it, it plays a few changes
// of every kind into them (bars counting, coins thrown, buffs blinking, notices, the hero's remark, items
// flying in and out of the pack of the run on screen, the portrait's flash), so the shots show them moving.
//
// Authored fields: those of UIPanel, and {"ref"}s "_hp", "_light" (UISliderAnimation), "_coins"
// (UINumberChart), "_notices" (UIInfoEffectList), "_speech" (Animator with "dialog_start"), "_speechText"
// (UITextTypeWriter), "_effect" (UIPlayerEffect), "_buffs" [UIBuffDisplay], "_slots" [UIInventorySlot];
// "_talkKey" (the remark's text key).
#pragma once

#include <string>
#include <vector>

#include "game/ui/UIPanel.h"

namespace eng {
class Animator;
}

namespace cq {

class UIBuffDisplay;
class UIInfoEffectList;
class UIInventorySlot;
class UINumberChart;
class UIPlayerEffect;
class UISliderAnimation;
class UITextTypeWriter;

class UIWidgetsReview final : public UIPanel {
public:
    void ReadFields(eng::FieldReader& reader) override;

    // One round of changes into every widget.
    void Play();

private:
    UISliderAnimation* _hp = nullptr;
    UISliderAnimation* _light = nullptr;
    UINumberChart* _coins = nullptr;
    UIInfoEffectList* _notices = nullptr;
    eng::Animator* _speech = nullptr;
    UITextTypeWriter* _speechText = nullptr;
    UIPlayerEffect* _effect = nullptr;
    std::vector<UIBuffDisplay*> _buffs;
    std::vector<UIInventorySlot*> _slots;
    std::string _talkKey;
};

}  // namespace cq
