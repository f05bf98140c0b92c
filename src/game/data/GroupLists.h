// Item groups, card groups and monster groups: weighted pools over the rows of another table, drawn from
// by loot, floors and battles.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/data/DataListObject.h"
#include "game/data/Group.h"
#include "game/data/Pairs.h"

namespace cq {

struct ItemGroupInfo : DataItemInfo {
    static constexpr std::string_view kCategory = "ItemGroupInfo";
    Group group;  // over inventory-item ids
};

class ItemGroupItem : public DataItem {
public:
    using InfoType = ItemGroupInfo;
    std::vector<StrIntPair> itemList;  // item key, weight

    void Read(RowReader& reader);
    std::unique_ptr<DataItemInfo> GetInfo(const DataQueryCenter* center) const override;
};

class ItemGroupList final : public DataListObject<ItemGroupItem> {
public:
    ItemGroupList() : DataListObject("ItemGroupList") {}
    std::string GetClassName() const override { return std::string(ItemGroupInfo::kCategory); }
};

struct CardGroupInfo : DataItemInfo {
    static constexpr std::string_view kCategory = "CardGroupInfo";
    Group group;  // over card ids
};

class CardGroupItem : public DataItem {
public:
    using InfoType = CardGroupInfo;
    std::vector<StrIntPair> cardlist;  // card key, weight

    void Read(RowReader& reader);
    std::unique_ptr<DataItemInfo> GetInfo(const DataQueryCenter* center) const override;
};

class CardGroupList final : public DataListObject<CardGroupItem> {
public:
    CardGroupList() : DataListObject("CardGroupList") {}
    std::string GetClassName() const override { return std::string(CardGroupInfo::kCategory); }
};

struct MonsterGroupInfo : DataItemInfo {
    static constexpr std::string_view kCategory = "MonsterGroupInfo";
    Group group;  // over monster ids
};

class MonsterGroupItem : public DataItem {
public:
    using InfoType = MonsterGroupInfo;
    std::vector<StrIntPair> monster;  // monster key, weight

    void Read(RowReader& reader);
    std::unique_ptr<DataItemInfo> GetInfo(const DataQueryCenter* center) const override;
};

class MonsterGroupList final : public DataListObject<MonsterGroupItem> {
public:
    MonsterGroupList() : DataListObject("MonsterGroupList") {}
    std::string GetClassName() const override { return std::string(MonsterGroupInfo::kCategory); }
};

}  // namespace cq
