/*
 * Routes what battle does to the hero to the rest of the run. HP changes and wear are handed to
 * the run controller when there is one, while buffs are first handled by BattleUnit and then
 * announced on the bus. Both the controller and the bus are looked up at each call and may be
 * absent.
 */
#include "game/battle/PlayerUnit.h"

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

constexpr std::string_view kBasicAttack = "Attack";

EventDispatcher* Bus() { return GameEventDispatcher::Instance(); }

}  // namespace

PlayerUnit::PlayerUnit(cq::Character& character) : BattleUnit(character) {
    const DataManager* data = DataManager::Instance();
    const int attack = data ? data->GetId<SkillInfo>(std::string(kBasicAttack)) : -1;
    if (attack < 0) {
        Log::Error("the hero has no basic attack: the skill table has no row {0}", kBasicAttack);
        return;
    }
    // The basic attack takes no arguments, but Skill::Create refuses a null record, so an empty
    // one is passed.
    if (auto skill = Skill::Create(attack, std::make_shared<const EventArgs>())) _onAttack.push_back(std::move(skill));
}

LevelManager* PlayerUnit::Run() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->LevelManager() : nullptr;
}

// The effect goes only with the first event; the second carries just icon and text. The sound does
// not depend on the bus.
void PlayerUnit::SetAnimation(const std::string& anim, const std::string& icon, const std::string& text,
                              const std::string& effect, const std::string& sfx) {
    if (auto* bus = Bus()) {
        bus->Call(EventNames::PlayerBattleAnimation, EventArgs4Str(anim, icon, text, effect));
        bus->Call(EventNames::PlayerSkillAnim, EventArgs2Str(icon, text));
    }
    DungeonServices::PlaySfx(sfx);
}

int PlayerUnit::GetPriority() const { return GameConstant::PlayerAttackPriority; }

void PlayerUnit::ChangeHP(int delta) {
    // Outside a run there is nobody to clamp or show the change; the character takes it as it is.
    if (LevelManager* run = Run()) run->ChangeHP(delta);
    else BattleUnit::ChangeHP(delta);
}

void PlayerUnit::CostDurability(int durability) {
    if (LevelManager* run = Run()) run->CostDurabilityByBattle(durability);
}

int PlayerUnit::AddBattleBuff(int battleBuffId) {
    // Taken before the buff goes on, so that only a step from alive to dead reaches the
    // controller. A hero already down would otherwise be reported again.
    const bool alive = Character().IsAlive();
    const int idx = BattleUnit::AddBattleBuff(battleBuffId);
    // A weakening buff that takes the last hit point kills as a blow does: the run controller ends the run.
    if (alive && !Character().IsAlive())
        if (LevelManager* run = Run()) run->ChangeHP(0);
    // A negative index means no buff was added, so nothing is announced.
    if (idx >= 0)
        if (auto* bus = Bus()) {
            bus->Call(EventNames::AddBattleBuff, EventArgs1Int(battleBuffId));
            bus->Call(EventNames::UpdateBattleBuff);
        }
    return idx;
}

int PlayerUnit::RemoveBattleBuffAt(int idx) {
    // The event needs the buff's id, and after the removal the index no longer leads to it, so the
    // id comes from the base call.
    const int id = BattleUnit::RemoveBattleBuffAt(idx);
    if (id >= 0)
        if (auto* bus = Bus()) {
            bus->Call(EventNames::RemoveBattleBuff, EventArgs1Int(id));
            bus->Call(EventNames::UpdateBattleBuff);
        }
    return id;
}

}  // namespace cq
