// Crafting recipes: reagents and products by upgrade level, the crafting skill they need and what each
// upgrade step costs; the table also answers which recipes use a given item.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/data/DataListObject.h"
#include "game/data/EnumText.h"
#include "game/data/Pairs.h"

namespace cq {

struct RecipeInfo : DataItemInfo {
    static constexpr std::string_view kCategory = "RecipeInfo";
    std::vector<int> products;       // item id per recipe level
    std::vector<IntIntPair> recipe;  // (item id, count)
    PlayerSkill type{};
    int require = 0;
    std::vector<int> upgradeCosts;
    std::vector<std::string> upgradeDesc;
    std::vector<int> alsoUpgrade;    // recipe ids
};

class RecipeItem : public DataItem {
public:
    using InfoType = RecipeInfo;
    std::vector<std::string> products;
    std::vector<StrIntPair> recipe;
    PlayerSkill type{};
    int require = 0;
    std::vector<int> upgradeCosts;
    std::vector<std::string> upgradeDesc;
    std::vector<std::string> alsoUpgrade;

    void Read(RowReader& reader);
    std::unique_ptr<DataItemInfo> GetInfo(const DataQueryCenter* center) const override;
};

class RecipeList final : public DataListObject<RecipeItem> {
public:
    RecipeList() : DataListObject("RecipeList") {}
    std::string GetClassName() const override { return std::string(RecipeInfo::kCategory); }
    void SetQueryCenter(DataQueryCenter* center) override;
    void ReleaseData() override;

    // (recipe id, count of the item in it) for every recipe, in table order, whose reagents name the
    // item; worked out on the first request for an item and kept.
    const std::vector<IntIntPair>& GetRecipesWithReagent(int itemid);

private:
    std::map<int, std::vector<IntIntPair>> _reagentDict;
};

}  // namespace cq
