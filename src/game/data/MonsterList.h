// Monsters: a monster's kind (its type row) and the skills it uses at the start of a round, when it
// attacks and when it dies.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/data/ActionRecord.h"
#include "game/data/DataListObject.h"
#include "game/frame/EventArgs.h"

namespace cq {

struct MonsterTypeInfo;

struct MonsterInfo : DataItemInfo {
    static constexpr std::string_view kCategory = "MonsterInfo";

    struct SkillRecord {
        int skillId = -1;  // row of the skill table
        EventArgsPtr args;
    };

    const MonsterTypeInfo* typeInfo = nullptr;
    std::vector<SkillRecord> onRoundStart;
    std::vector<SkillRecord> onAttack;
    std::vector<SkillRecord> onDead;

    // Reads one skill entry: the skill row named by `record.action`, its parameters read by that row's
    // kind. Faults are logged; the record is kept either way.
    static SkillRecord ReadSkill(const ActionRecord& record, const DataQueryCenter* center);
};

class MonsterItem : public DataItem {
public:
    using InfoType = MonsterInfo;
    std::string monsterType;
    std::vector<ActionRecord> OnRoundStart;
    std::vector<ActionRecord> OnAttack;
    std::vector<ActionRecord> OnDead;

    void Read(RowReader& reader);
    std::unique_ptr<DataItemInfo> GetInfo(const DataQueryCenter* center) const override;
};

class MonsterList final : public DataListObject<MonsterItem> {
public:
    MonsterList() : DataListObject("MonsterList") {}
    std::string GetClassName() const override { return std::string(MonsterInfo::kCategory); }
};

}  // namespace cq
