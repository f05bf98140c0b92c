/*
 * Converts crafting rows to records with item and recipe ids in place of names, and answers which
 * recipes use an item. Those answers come from scanning the converted records and are cached per
 * item, empty ones too, until the center is replaced or the data is released.
 */
#include "game/data/RecipeList.h"

#include "game/data/InventoryItemList.h"

namespace cq {

void RecipeItem::Read(RowReader& reader) {
    reader.Field("key", key);
    reader.Field("products", products);
    reader.Field("recipe", recipe);
    reader.Field("type", type);
    reader.Field("require", require);
    reader.Field("upgradeCosts", upgradeCosts);
    reader.Field("upgradeDesc", upgradeDesc);
    reader.Field("alsoUpgrade", alsoUpgrade);
}

std::unique_ptr<DataItemInfo> RecipeItem::GetInfo(const DataQueryCenter* center) const {
    auto info = std::make_unique<RecipeInfo>();
    // An entry is added even without a center, as -1, because the position in this list is the
    // recipe level.
    for (const auto& p : products) info->products.push_back(center ? center->GetId<InventoryItemInfo>(p) : -1);
    for (const auto& r : recipe) info->recipe.emplace_back(center ? center->GetId<InventoryItemInfo>(r.key) : -1, r.val);
    info->type = type;
    info->require = require;
    info->upgradeCosts = upgradeCosts;
    info->upgradeDesc = upgradeDesc;
    for (const auto& a : alsoUpgrade) info->alsoUpgrade.push_back(center ? center->GetId<RecipeInfo>(a) : -1);
    return info;
}

void RecipeList::SetQueryCenter(DataQueryCenter* center) {
    // Item ids come from the center, so answers worked out with another one no longer hold.
    _reagentDict.clear();
    DataListObject::SetQueryCenter(center);
}

void RecipeList::ReleaseData() {
    _reagentDict.clear();
    DataListObject::ReleaseData();
}

// The returned reference survives later requests, since map nodes do not move, but not
// SetQueryCenter or ReleaseData.
const std::vector<IntIntPair>& RecipeList::GetRecipesWithReagent(int itemid) {
    auto it = _reagentDict.find(itemid);
    if (it != _reagentDict.end()) return it->second;
    std::vector<IntIntPair> found;
    for (int i = 0; i < Count(); ++i) {
        const auto* info = static_cast<const RecipeInfo*>(GetData(i));
        for (const auto& r : info->recipe)
            if (r.key == itemid) {
                found.emplace_back(i, r.val);
                // A recipe is listed once, with its first matching count: reagents (7, 2) and (7,
                // 3) give 2 for item 7.
                break;
            }
    }
    return _reagentDict.emplace(itemid, std::move(found)).first->second;
}

}  // namespace cq
