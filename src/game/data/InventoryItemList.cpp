/*
 * Reads inventory item rows, converts their authored actions into runnable ones and runs these
 * when an item is used.
 */
#include "game/data/InventoryItemList.h"

#include "game/data/RuleReaders.h"
#include "game/rules/GameAction.h"

namespace cq {

void InventoryItemFields::Read(RowReader& reader) {
    reader.Field("stack", stack);
    reader.Field("name", name);
    reader.Field("desc", desc);
    reader.Field("icon", icon);
    reader.Field("removable", removable);
    reader.Field("requireTarget", requireTarget);
}

void InventoryItem::Read(RowReader& reader) {
    reader.Field("key", key);
    InventoryItemFields::Read(reader);
    reader.Field("actions", actions);
}

std::unique_ptr<DataItemInfo> InventoryItem::GetInfo(const DataQueryCenter*) const {
    auto info = std::make_unique<InventoryItemInfo>();
    static_cast<InventoryItemFields&>(*info) = *this;
    info->actions.reserve(actions.size());
    for (const auto& a : actions) info->actions.push_back(ReadGameRule(a));
    return info;
}

// An item without actions answers true, so Usable is what tells it apart. If the second of three
// actions returns no result, the first has already run and the third is skipped.
bool InventoryItemInfo::Use(const EventArgs* args) const {
    for (const auto& a : actions)
        if (!GameAction::Instance().RunAction(a.name, a.args.get(), args)) return false;
    return true;
}

}  // namespace cq
