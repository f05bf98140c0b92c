// Heroes: a hero's starting run attributes, light and kit, passive skills, upgrade factors and score
// weights.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/data/ActionRecord.h"
#include "game/data/DataListObject.h"
#include "game/frame/EventInfo.h"

namespace cq {

// Shared by the authored row and the runtime record, and copied as a whole by HeroItem::GetInfo; a
// field belongs here only if both hold it in the same form.
struct HeroFields {
    std::string name;
    std::string desc;
    std::string story;
    int hp = 0;
    int attack = 0;
    int defence = 0;
    int light = 0;
    int lightMax = 0;
    // Still keys in the runtime record, since GetInfo resolves nothing.
    std::vector<std::string> inventory;  // item keys
    int strength = 0;
    int endurance = 0;
    int agile = 0;
    int luck = 0;
    int alchemy = 0;
    int blacksmith = 0;
    int survival = 0;
    std::string skillName;
    int strengthFactor = 0;
    int enduranceFactor = 0;
    int agileFactor = 0;
    int luckFactor = 0;
    int floorScoreFactor = 0;
    int roomScoreFactor = 0;
    int killScoreFactor = 0;
    int coinScoreFactor = 0;

    void Read(RowReader& reader);
};

struct HeroInfo : DataItemInfo, HeroFields {
    static constexpr std::string_view kCategory = "HeroInfo";
    // Converted from HeroItem::skills through ReadHeroSkill.
    std::vector<EventInfo> skills;
};

class HeroItem : public DataItem, public HeroFields {
public:
    using InfoType = HeroInfo;
    std::vector<ActionRecord> skills;

    void Read(RowReader& reader);
    std::unique_ptr<DataItemInfo> GetInfo(const DataQueryCenter* center) const override;
};

class HeroList final : public DataListObject<HeroItem> {
public:
    HeroList() : DataListObject("HeroList") {}
    // Must equal the category that typed lookups such as GetData<HeroInfo> ask for; under the
    // constructor's "HeroList" name they would not find this table.
    std::string GetClassName() const override { return std::string(HeroInfo::kCategory); }
};

}  // namespace cq
