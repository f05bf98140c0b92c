/*
 * Reads item, card and monster group rows and resolves their member keys to row ids in a weighted
 * pool. The keys are looked up while the record is built, so the member tables must already be
 * attached to the center.
 */
#include "game/data/GroupLists.h"

#include "game/data/CardList.h"
#include "game/data/InventoryItemList.h"
#include "game/data/MonsterList.h"

namespace cq {

void ItemGroupItem::Read(RowReader& reader) {
    reader.Field("key", key);
    reader.Field("itemList", itemList);
}

std::unique_ptr<DataItemInfo> ItemGroupItem::GetInfo(const DataQueryCenter* center) const {
    auto info = std::make_unique<ItemGroupInfo>();
    // An unknown key keeps its weight: id 4 with weight 1 and an unknown key with weight 2 give 4,
    // -1, -1.
    info->group = Group::GetGroupFromStrIntPairArray<InventoryItemInfo>(itemList, center);
    return info;
}

void CardGroupItem::Read(RowReader& reader) {
    reader.Field("key", key);
    reader.Field("cardlist", cardlist);
}

std::unique_ptr<DataItemInfo> CardGroupItem::GetInfo(const DataQueryCenter* center) const {
    auto info = std::make_unique<CardGroupInfo>();
    info->group = Group::GetGroupFromStrIntPairArray<CardInfo>(cardlist, center);
    return info;
}

void MonsterGroupItem::Read(RowReader& reader) {
    reader.Field("key", key);
    reader.Field("monster", monster);
}

std::unique_ptr<DataItemInfo> MonsterGroupItem::GetInfo(const DataQueryCenter* center) const {
    auto info = std::make_unique<MonsterGroupInfo>();
    info->group = Group::GetGroupFromStrIntPairArray<MonsterInfo>(monster, center);
    return info;
}

}  // namespace cq
