/*
 * Resolves a monster row's type and skill names into runtime data. Each skill's parameters are
 * read in the form set by the kind of the skill row it names, so the type and skill tables must be
 * reachable through the center while GetInfo runs. Skill entries stay in authored order, failed
 * ones included.
 */
#include "game/data/MonsterList.h"

#include "game/data/MonsterTypeList.h"
#include "game/data/RuleReaders.h"
#include "game/data/SkillList.h"

namespace cq {

MonsterInfo::SkillRecord MonsterInfo::ReadSkill(const ActionRecord& record, const DataQueryCenter* center) {
    SkillRecord out;
    out.skillId = center ? center->GetId<SkillInfo>(record.action) : -1;
    if (out.skillId < 0) Log::Error("Can not read skill with ID {0}", record.action);
    const SkillInfo* skill = center ? center->GetData<SkillInfo>(out.skillId) : nullptr;
    if (skill)
        if (const RuleReaderForm* form = FindForm(SkillKindForms(), skill->action)) out.args = form->read(record.parameters);
    // An unknown skill is logged twice, by name above and with its parameter count here; a known
    // skill whose kind has no form leaves args null and is logged only here.
    if (out.skillId < 0 || !out.args)
        Log::Error("Something is wrong when read skill: skill {0} = {1}. Length of skill parameters is {2}", record.action,
                   out.skillId, record.parameters.size());
    return out;
}

void MonsterItem::Read(RowReader& reader) {
    reader.Field("key", key);
    reader.Field("monsterType", monsterType);
    reader.Field("OnRoundStart", OnRoundStart);
    reader.Field("OnAttack", OnAttack);
    reader.Field("OnDead", OnDead);
}

std::unique_ptr<DataItemInfo> MonsterItem::GetInfo(const DataQueryCenter* center) const {
    auto info = std::make_unique<MonsterInfo>();
    // The type record is borrowed, not owned; without a center the pointer stays null.
    if (center) info->typeInfo = center->GetData<MonsterTypeInfo>(center->GetId<MonsterTypeInfo>(monsterType));
    for (const auto& s : OnRoundStart) info->onRoundStart.push_back(MonsterInfo::ReadSkill(s, center));
    for (const auto& s : OnAttack) info->onAttack.push_back(MonsterInfo::ReadSkill(s, center));
    for (const auto& s : OnDead) info->onDead.push_back(MonsterInfo::ReadSkill(s, center));
    return info;
}

}  // namespace cq
