/*
 * Builds a monster's unit from its table records and announces its HP changes and animations on
 * the bus together with its cell. Create checks the records and reads the world and floor of the
 * run; the constructor scales the base attributes by them in MonsterAttributes, loads the
 * character and fills the three skill lists. HP is changed by the base class first and announced
 * after, so handlers get the new value.
 */
#include "game/battle/EnemyUnit.h"

#include "game/battle/Skill.h"
#include "game/data/DataManager.h"
#include "game/dungeon/DungeonServices.h"
#include "game/dungeon/LevelManager.h"
#include "game/frame/EventNames.h"
#include "game/frame/GameConstant.h"
#include "game/frame/GameEventDispatcher.h"
#include "game/frame/GameManager.h"
#include "game/frame/Log.h"

namespace cq {

namespace {

EventDispatcher* Bus() { return GameEventDispatcher::Instance(); }

void AddSkills(const std::vector<MonsterInfo::SkillRecord>& records, BattleUnit::SkillList& out) {
    for (const auto& r : records) {
        // An entry the monster table could not read was reported there.
        if (r.skillId < 0 || !r.args) continue;
        // A skill that can not be created is left out; the others keep the order of the records,
        // which is the order a round plays them in.
        if (auto skill = Skill::Create(r.skillId, r.args)) out.push_back(std::move(skill));
    }
}

}  // namespace

std::shared_ptr<EnemyUnit> EnemyUnit::Create(int monsterId, int x, int y) {
    const DataManager* data = DataManager::Instance();
    const MonsterInfo* monster = data ? data->GetData<MonsterInfo>(monsterId) : nullptr;
    if (!monster || !monster->typeInfo) {
        Log::Error("can not place monster {0} on ({1}, {2}): {3}", monsterId, x, y,
                   monster ? "its monster type has no record" : "it has no record");
        return nullptr;
    }
    GameManager* gm = GameManager::Instance();
    // Without a run the world is null and the floor 0, and the monster keeps its base attributes.
    const LevelManager* run = gm ? gm->LevelManager() : nullptr;
    return std::make_shared<EnemyUnit>(*monster, run ? run->GetLevelInfo() : nullptr, run ? run->CurrentLevel() : 0,
                                       x, y);
}

EnemyUnit::EnemyUnit(const MonsterInfo& monster, const LevelInfo* world, int floor, int x, int y)
    : BattleUnit(Model::Create<cq::Character>()), _monsterId(monster.id), _x(x), _y(y) {
    std::array<int, 3> attributes{};
    if (const MonsterTypeInfo* type = monster.typeInfo) {
        attributes = MonsterAttributes(*type, world, floor);
        _specie = type->species;
        _deadSfx = type->deadSfx;
    }
    _character->SetData({static_cast<float>(attributes[0]), static_cast<float>(attributes[1]),
                         static_cast<float>(attributes[2])});
    AddSkills(monster.onRoundStart, _onRoundStart);
    AddSkills(monster.onAttack, _onAttack);
    AddSkills(monster.onDead, _onDead);
}

// Two raises add up, both rounded down. With base HP 20, an increment of 3, monsterLevelup 5,
// monsterStartLevel 1 and HPLevelup 4, floor 12 is tier 2 and gives 20 + 3 * 2 + 12 / 4 = 29.
std::array<int, 3> EnemyUnit::MonsterAttributes(const MonsterTypeInfo& type, const LevelInfo* world, int floor) {
    std::array<int, 3> out = type.baseAttributes;
    if (!world) return out;
    // A world without a level-up span has a single tier (there is nothing to divide by).
    const int tier = world->monsterStartLevel + world->monsterLevelup >= 1 && world->monsterLevelup > 0
                         ? floor / world->monsterLevelup
                         : 0;
    // Same order as the attribute arrays, HP, DEF, ATT, since one index runs through all of them.
    const std::array<int, 3> step = {world->HPLevelup, world->DefLevelup, world->AtkLevelup};
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (type.incrAttributes[i] >= 1) out[i] += type.incrAttributes[i] * tier;
        // The test also keeps a step of 0 from being divided by; such an attribute gets no raise
        // from the floor.
        if (step[i] >= 1) out[i] += floor / step[i];
    }
    return out;
}

void EnemyUnit::SetAnimation(const std::string& anim, const std::string& icon, const std::string& text,
                             const std::string& effect, const std::string& sfx) {
    if (auto* bus = Bus()) {
        bus->Call(EventNames::EnemyBattleAnimation, EventArgs2Str2Int(anim, effect, _x, _y));
        bus->Call(EventNames::EnemySkillAnim, EventArgs2Str2Int(icon, text, _x, _y));
    }
    // Outside the bus check, so the sound is requested even when there is no dispatcher.
    DungeonServices::PlaySfx(sfx);
}

void EnemyUnit::PlayDeadSfx() { DungeonServices::PlaySfx(_deadSfx); }

int EnemyUnit::GetPriority() const { return GameConstant::EnemyAttackPriority; }

void EnemyUnit::ChangeHP(int delta) {
    BattleUnit::ChangeHP(delta);
    if (auto* bus = Bus())
        bus->Call(EventNames::EnemyHPChanged, EventArgs4Int(_x, _y, (*_character)[AttributeType::HP], delta));
}

// Calls the base version by name: going through the one-argument override would announce the same
// change twice, once without the text.
void EnemyUnit::ChangeHP(int delta, const std::string& skillText) {
    BattleUnit::ChangeHP(delta);
    if (auto* bus = Bus())
        bus->Call(EventNames::EnemyHPChanged,
                  EventArgs1Str4Int(skillText, _x, _y, (*_character)[AttributeType::HP], delta));
}

}  // namespace cq
