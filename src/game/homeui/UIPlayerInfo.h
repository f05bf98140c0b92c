// The hero side of the home's top bar: the current hero's portrait (a tap opens the hero selection), the
// light it carries, its HP, attack and defence with the suit and the placed artifacts, and the suit's
// pieces on the four equipment slots.
//
// Authored fields: "lightMax", "hp", "atk", "def" {"ref"} (Text), "equipmentParents" [{"ref"}] (Image: a
// slot's suit piece), "defaultEquipments" [{"ref"}] (what a slot shows without a piece), "heroPrefabs"
// [{"ref"}] (one portrait per hero id). Message for buttons: "ChangeHero".
#pragma once

#include <string_view>
#include <vector>

#include "game/frame/BehaviourEx.h"
#include "game/frame/BusListeners.h"

namespace eng {
class GameObject;
class Image;
class Text;
}  // namespace eng

namespace cq {

class EventArgs;

class UIPlayerInfo final : public BehaviourEx {
public:
    void ReadFields(eng::FieldReader& reader) override;
    void Init(ElementPool* pool) override;
    void Release() override;
    bool AcceptsMessage(std::string_view message) const override;
    void HandleMessage(std::string_view message, std::string_view argument) override;

    // Opens the hero selection.
    void ChangeHero();
    void RefreshFigures();
    void RefreshSuit();
    void RefreshHero();
    bool OnEquipArtifact(const EventArgs& args);
    bool OnUpgradeSuit(const EventArgs& args);
    bool OnChangeHero(const EventArgs& args);

    eng::Text* lightMax = nullptr;
    eng::Text* hp = nullptr;
    eng::Text* atk = nullptr;
    eng::Text* def = nullptr;
    std::vector<eng::Image*> equipmentParents;
    std::vector<eng::GameObject*> heroPrefabs;

private:

    std::vector<eng::GameObject*> defaultEquipments;
    BusListeners _listeners;
};

}  // namespace cq
