// The readers that turn authored rules (ActionRecord) into parsed rules (EventInfo): the rules engine's
// table for cards and items, and the small tables of level-buff actions, battle-buff actions and hero
// skills. Monster skills are read by the monster table, which needs the skill table.
#pragma once

#include <string_view>
#include <vector>

#include "game/data/ActionRecord.h"
#include "game/frame/EventInfo.h"

namespace cq {

// One name of a reader's table and the argument record its parameters make.
struct RuleReaderForm {
    std::string_view name;
    std::string_view record;
    EventArgsPtr (*read)(const std::vector<std::string>& parameters);
};

// Cards and items: the rules engine's table; an unknown name logs
// "Can not read action {0} with {1} parameter(s)" and leaves the argument record none.
EventInfo ReadGameRule(const ActionRecord& record);
// Level buffs: "HpChange", "LoseItem", "ChangeCoin"; others as above.
EventInfo ReadLevelBuffAction(const ActionRecord& record);
// Battle buffs: every name reads two floats.
EventInfo ReadBattleBuffAction(const ActionRecord& record);
// Hero skills: "HpBonus", "CoinBonus", "AttackBonus"; others log
// "Can not read hero skill {0} with {1} parameter(s)".
EventInfo ReadHeroSkill(const ActionRecord& record);

const std::vector<RuleReaderForm>& LevelBuffActionForms();
const std::vector<RuleReaderForm>& HeroSkillForms();
// The battle-buff action names the battle code knows.
const std::vector<std::string_view>& BattleBuffActionNames();
// The monster-skill kinds (SkillInfo.action) and their records.
const std::vector<RuleReaderForm>& SkillKindForms();
const RuleReaderForm* FindForm(const std::vector<RuleReaderForm>& forms, std::string_view name);

}  // namespace cq
