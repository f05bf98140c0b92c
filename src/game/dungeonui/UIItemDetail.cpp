/*
 * Fills a box with the item of one pack slot and turns its buttons into use and drop requests.
 * ShowItemDetail looks the slot up in the running level, then the item in the game data, and
 * remembers the slot; UseItem and DropItem later send that remembered slot, so a successful show
 * has to come first. Panel messages and two tutorial events end in these same methods.
 */
#include "game/dungeonui/UIItemDetail.h"

#include "engine/scene/FieldReader.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/assets/AssetBundleLoader.h"
#include "game/character/Inventory.h"
#include "game/command/CommandSeam.h"
#include "game/data/DataManager.h"
#include "game/data/InventoryItemList.h"
#include "game/dungeon/LevelManager.h"
#include "game/dungeonui/DungeonUIHelpers.h"
#include "game/frame/EventArgs.h"
#include "game/frame/EventNames.h"
#include "game/frame/GameEventDispatcher.h"
#include "game/ui/IconTexture.h"
#include "game/ui/PanelText.h"

namespace cq {

namespace {

constexpr int kPriority = 200;

void Enable(eng::Button* button, bool on) {
    if (button) button->interactable = on;
}

}  // namespace

void UIItemDetail::ReadFields(eng::FieldReader& reader) {
    reader.Ref("icon", icon);
    reader.Ref("itemname", itemname);
    reader.Ref("desc", desc);
    reader.Ref("useItemBtn", useItemBtn);
    reader.Ref("dropItemBtn", dropItemBtn);
}

void UIItemDetail::Init(ElementPool* pool) {
    BehaviourEx::Init(pool);
    // Init can run again on the same object; handlers still held are not added twice.
    if (_listeners.Empty()) {
        _listeners.Add(EventNames::TutorialClickItem, EventHandler::Bind<&UIItemDetail::OnTutorialClickItem>(this), kPriority);
        _listeners.Add(EventNames::TutorialUseItem, EventHandler::Bind<&UIItemDetail::OnTutorialUseItem>(this), kPriority);
    }
    // The base Init has just activated the object, so the box must be closed again to start
    // hidden.
    Close();
}

void UIItemDetail::Release() {
    _listeners.Clear();
    BehaviourEx::Release();
}

bool UIItemDetail::IsShown() const { return Object()->ActiveSelf(); }

// Without a run, or while tile protection is above zero, the box stays exactly as it was.
void UIItemDetail::ShowItemDetail(int slot) {
    const LevelManager* level = RunLevel();
    if (!level || level->TileProtection() > 0) return;
    const auto cell = level->Inventory() ? (*level->Inventory())[slot] : std::nullopt;
    const bool filled = cell && !cell->Empty();
    Object()->SetActive(filled);
    // Use is switched off before the empty-slot return and comes back only once the item's data
    // says it is usable.
    Enable(useItemBtn, false);
    if (!filled) return;
    const DataManager* data = DataManager::Instance();
    const InventoryItemInfo* item = data ? data->GetData<InventoryItemInfo>(cell->id) : nullptr;
    if (!item) return;
    _slot = slot;
    if (icon) icon->sprite = IconTexture(AssetBundleLoader::GetItemIcon(item->icon));
    SetLocalizedText(itemname, item->name);
    SetLocalizedText(desc, item->desc);
    Enable(useItemBtn, item->Usable());
    Enable(dropItemBtn, item->removable);
}

void UIItemDetail::Close() {
    Object()->SetActive(false);
    if (icon) icon->sprite = nullptr;
    Enable(useItemBtn, false);
    Enable(dropItemBtn, false);
}

// Hides the box, then sends the slot one way only: through the command seam if there is one,
// otherwise as an event on the bus.
void UIItemDetail::UseItem() {
    Object()->SetActive(false);
    if (CommandSeam* seam = CommandSeam::Screen()) seam->Issue(cmd::UseItem{_slot, std::nullopt});
    else if (EventDispatcher* bus = GameEventDispatcher::Instance()) bus->Call(EventNames::UseItem, EventArgs1Int(_slot));
}

void UIItemDetail::DropItem() {
    Object()->SetActive(false);
    if (CommandSeam* seam = CommandSeam::Screen()) seam->Issue(cmd::DropItem{_slot});
    else if (EventDispatcher* bus = GameEventDispatcher::Instance()) bus->Call(EventNames::DropItem, EventArgs1Int(_slot));
}

// The tutorial's click always opens slot 0.
bool UIItemDetail::OnTutorialClickItem(const EventArgs&) {
    ShowItemDetail(0);
    return false;
}

bool UIItemDetail::OnTutorialUseItem(const EventArgs&) {
    UseItem();
    return false;
}

// These names must match the branches of HandleMessage.
bool UIItemDetail::AcceptsMessage(std::string_view message) const {
    return message == "ShowItemDetail" || message == "UseItem" || message == "DropItem" || message == "Close";
}

void UIItemDetail::HandleMessage(std::string_view message, std::string_view argument) {
    int slot = -1;
    // A slot that does not parse fails this test and matches no later branch, so the message does
    // nothing.
    if (message == "ShowItemDetail" && EventArgs::ParseInt(argument, slot)) ShowItemDetail(slot);
    else if (message == "UseItem") UseItem();
    else if (message == "DropItem") DropItem();
    else if (message == "Close") Close();
}

}  // namespace cq
