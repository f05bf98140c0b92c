// The item detail box of the dungeon screen: a pack slot's item with its name and description, and the
// buttons that use or drop it (through the command seam while the game is played on screen).
//
// Authored fields: "icon" (Image), "itemname" and "desc" (Text), "useItemBtn" and "dropItemBtn"
// (Button). Messages: "ShowItemDetail" (the slot as argument), "UseItem", "DropItem", "Close".
#pragma once

#include <string_view>

#include "game/frame/BehaviourEx.h"
#include "game/frame/BusListeners.h"

namespace eng {
class Button;
class Image;
class Text;
}  // namespace eng

namespace cq {

class EventArgs;

class UIItemDetail final : public BehaviourEx {
public:
    void ReadFields(eng::FieldReader& reader) override;
    void Init(ElementPool* pool) override;
    void Release() override;
    bool AcceptsMessage(std::string_view message) const override;
    void HandleMessage(std::string_view message, std::string_view argument) override;

    void ShowItemDetail(int slot);
    void Close();
    void UseItem();
    void DropItem();
    bool IsShown() const;
    int Slot() const { return _slot; }
    const eng::Button* UseButton() const { return useItemBtn; }
    const eng::Button* DropButton() const { return dropItemBtn; }

    bool OnTutorialClickItem(const EventArgs& args);
    bool OnTutorialUseItem(const EventArgs& args);

private:

    eng::Image* icon = nullptr;
    eng::Text* itemname = nullptr;
    eng::Text* desc = nullptr;
    eng::Button* useItemBtn = nullptr;
    eng::Button* dropItemBtn = nullptr;
    int _slot = -1;
    BusListeners _listeners;
};

}  // namespace cq
