// The banner of the home's top bar: the coins, the hero's four attributes and three crafting skills,
// following placements, hero changes and every change of the coins.
//
// Authored fields: "strengthAttr", "eduranceAttr", "agileAttr", "luckAttr", "alchemy", "blacksmith",
// "survival", "coin", "level", "hc" {"ref"} (Text; "level" and "hc" are the template's own).
#pragma once

#include "game/frame/BehaviourEx.h"
#include "game/frame/BusListeners.h"

namespace eng {
class Text;
}

namespace cq {

class EventArgs;

class UIBanner final : public BehaviourEx {
public:
    void ReadFields(eng::FieldReader& reader) override;
    void Init(ElementPool* pool) override;
    void Release() override;

    void RefreshAttributes();
    void RefreshCoins();
    bool OnEquipArtifact(const EventArgs& args);
    bool OnPlayerCoinChanged(const EventArgs& args);

    eng::Text* strengthAttr = nullptr;
    eng::Text* eduranceAttr = nullptr;
    eng::Text* agileAttr = nullptr;
    eng::Text* luckAttr = nullptr;
    eng::Text* alchemy = nullptr;
    eng::Text* blacksmith = nullptr;
    eng::Text* survival = nullptr;
    eng::Text* coin = nullptr;
    eng::Text* level = nullptr;
    eng::Text* hc = nullptr;

private:
    BusListeners _listeners;
};

}  // namespace cq
