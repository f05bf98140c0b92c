// The artifact picker of a room ("select_artifact"): one element per completed artifact that stands in
// no room, each with its icon and the attribute it raises; tapping one puts it into the room. When the
// room already holds an artifact, that one is shown with a button to take it out. Any placement closes
// the picker.
//
// UIArtifactElement, authored fields: "texture" {"ref"} (Image), "attribute" {"ref"} (Text showing one of
// the seven marks), "attributeSprites" (7 marks: Strength, Endurance, Agile, Luck, Alchemy, Blacksmith,
// Survival), "value" {"ref"} (Text, optional: the bonus), "nameText" {"ref"} (Text, optional). Message
// for buttons: "OnClick".
// UIArtifactList, authored fields: those of UIList, "_unequipButton" {"ref"} (Button), "_unequipElement"
// {"ref"} (UIArtifactElement), "_emptyHint" {"ref"} (optional: shown while nothing can be placed).
// Message for buttons: "OnUnequip". The panel that holds it closes it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/frame/BusListeners.h"
#include "game/save/Account.h"
#include "game/ui/UIList.h"

namespace eng {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace eng

namespace cq {

class EventArgs;
class UIPanel;

class UIArtifactElement final : public UIListElement {
public:
    void ReadFields(eng::FieldReader& reader) override;
    void Init(ElementPool* pool) override;
    void Release() override;
    bool AcceptsMessage(std::string_view message) const override;
    void HandleMessage(std::string_view message, std::string_view argument) override;
    void OnFree() override;

    // Shows the artifact (by id) that a tap would put into room `cell` of `floor`.
    void Refresh(int floor, int cell, int artifactId);
    void OnClick();
    bool OnTutorialSelectArtifact(const EventArgs& args);

    int ArtifactId() const { return _artId; }
    // Which of the seven marks shows: the first player attribute above 0, else 4 + the first skill
    // above 0; -1 for an artifact that raises nothing.
    int AttributeIndex() const { return _attributeIndex; }

    eng::Image* texture = nullptr;
    eng::Text* attribute = nullptr;
    std::vector<std::string> attributeSprites;
    eng::Text* value = nullptr;
    eng::Text* nameText = nullptr;

private:
    int _floor = -1;
    int _cell = -1;
    int _artId = -1;
    int _attributeIndex = -1;
    BusListeners _listeners;
};

class UIArtifactList final : public UIList {
public:
    void ReadFields(eng::FieldReader& reader) override;
    void Init(ElementPool* pool) override;
    void Release() override;
    bool AcceptsMessage(std::string_view message) const override;
    void HandleMessage(std::string_view message, std::string_view argument) override;

    // One more element: `record`'s artifact for room `cell` of `floor`.
    void AddElement(int floor, int cell, const Account::ArtifactRecord& record);
    // Remembers the room; with `enable` the artifact now in it (`record`) is shown with its take-off
    // button, else both are hidden.
    void SetUnequipEnable(int floor, int cell, const Account::ArtifactRecord* record, bool enable);
    // Fills the picker for a room from the account: the artifact standing there, and every completed
    // artifact standing nowhere.
    void FillForRoom(int floor, int cell);
    void OnUnequip();
    bool OnEquipArtifact(const EventArgs& args);

    int Floor() const { return _floor; }
    int Cell() const { return _cell; }
    bool UnequipShown() const;

private:
    UIPanel* Panel() const;

    eng::Button* _unequipButton = nullptr;
    UIArtifactElement* _unequipElement = nullptr;
    eng::GameObject* _emptyHint = nullptr;
    int _floor = -1;
    int _cell = -1;
    BusListeners _listeners;
};

}  // namespace cq
