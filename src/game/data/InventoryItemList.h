// Inventory items: what a slot holds at most, how the item is shown and the actions that using it runs.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/data/ActionRecord.h"
#include "game/data/DataListObject.h"
#include "game/frame/EventInfo.h"

namespace cq {

struct InventoryItemFields {
    int stack = 0;
    std::string name;
    std::string desc;
    std::string icon;
    bool removable = false;
    bool requireTarget = false;

    void Read(RowReader& reader);
};

struct InventoryItemInfo : DataItemInfo, InventoryItemFields {
    static constexpr std::string_view kCategory = "InventoryItemInfo";
    std::vector<EventInfo> actions;

    bool Usable() const { return !actions.empty(); }
    // Runs the actions in order through the rules engine with `args` as each action's context; false at
    // the first action that returns no result.
    bool Use(const EventArgs* args) const;
};

class InventoryItem : public DataItem, public InventoryItemFields {
public:
    using InfoType = InventoryItemInfo;
    std::vector<ActionRecord> actions;

    void Read(RowReader& reader);
    std::unique_ptr<DataItemInfo> GetInfo(const DataQueryCenter* center) const override;
};

class InventoryItemList final : public DataListObject<InventoryItem> {
public:
    InventoryItemList() : DataListObject("InventoryItemList") {}
    std::string GetClassName() const override { return std::string(InventoryItemInfo::kCategory); }
};

}  // namespace cq
