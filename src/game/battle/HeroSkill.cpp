/*
 * Builds a hero's passive skills from the entries of its row and lets each answer one event of the
 * game's bus. A skill does nothing until Init registers its handler, and Destroy takes the handler
 * off again. The HP and coin handlers read the gain from the event, apply their own flat bonus
 * through the run controller and pop up its number. The attack handler gets no data with its
 * event, so it asks the battle manager for the monster being fought.
 */
#include "game/battle/HeroSkill.h"

#include "game/battle/BattleManager.h"
#include "game/battle/EnemyUnit.h"
#include "game/data/HeroList.h"
#include "game/dungeon/DungeonServices.h"
#include "game/dungeon/LevelManager.h"
#include "game/frame/EventNames.h"
#include "game/frame/GameConstant.h"
#include "game/frame/GameEventDispatcher.h"
#include "game/frame/GameManager.h"
#include "game/frame/Log.h"

namespace cq {

namespace {

constexpr int kPriority = 200;

EventDispatcher* Bus() { return GameEventDispatcher::Instance(); }

LevelManager* Run() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->LevelManager() : nullptr;
}

// A skill entry without arguments counts as a bonus of 0.
int Amount(const EventArgsPtr& args) { return args ? args->Int(0) : 0; }

}  // namespace

void HeroSkill::Init() {}

std::string HeroSkill::Notice() const { return "<color=green>(" + DungeonServices::Text(_info) + ")</color>"; }
void HeroSkill::Destroy() {}

std::unique_ptr<HeroSkill> HeroSkill::ReadSkill(const EventInfo& entry, const std::string& skillName) {
    if (entry.name == "HpBonus") return std::make_unique<HpBonusSkill>(skillName, entry.args);
    if (entry.name == "CoinBonus") return std::make_unique<CoinBonusSkill>(skillName, entry.args);
    if (entry.name == "AttackBonus") return std::make_unique<AttackBonusSkill>(skillName, entry.args);
    Log::Error("can not read hero skill {0}", entry.name);
    return nullptr;
}

// An entry with an unknown name is left out, so the result can be shorter than the row's list.
std::vector<std::unique_ptr<HeroSkill>> HeroSkill::ReadSkills(const HeroInfo& hero, const std::string& skillName) {
    std::vector<std::unique_ptr<HeroSkill>> out;
    for (const EventInfo& entry : hero.skills)
        if (auto skill = ReadSkill(entry, skillName)) out.push_back(std::move(skill));
    return out;
}

// ---- HpBonus ----

void HpBonusSkill::Init() {
    // The check keeps a second Init from registering the handler twice, which would grant the
    // bonus twice per event.
    if (_listeners.Empty())
        _listeners.Add(EventNames::Skill_ChangeHp, EventHandler::Bind<&HpBonusSkill::OnHpChanged>(this), kPriority);
}

void HpBonusSkill::Destroy() { _listeners.Clear(); }

bool HpBonusSkill::OnHpChanged(const EventArgs& args) {
    // Losses and zero changes earn no bonus.
    if (args.Int(0) <= 0) return false;
    const int n = Amount(_args);
    if (LevelManager* run = Run()) run->ChangeHP(n);
    // The bonus gets a number of its own: a heal of 5 with n = 2 adds a separate 2. The event's
    // second and third integers are handed on unchanged.
    if (auto* bus = Bus())
        bus->Call(EventNames::TileNumberText, EventArgs1Str4Int(Notice(), GameConstant::HpImageIndex, n, args.Int(1), args.Int(2)));
    return false;
}

// ---- CoinBonus ----

void CoinBonusSkill::Init() {
    if (_listeners.Empty())
        _listeners.Add(EventNames::Skill_ChangeCoin, EventHandler::Bind<&CoinBonusSkill::OnCoinChanged>(this), kPriority);
}

void CoinBonusSkill::Destroy() { _listeners.Clear(); }

bool CoinBonusSkill::OnCoinChanged(const EventArgs& args) {
    if (args.Int(0) <= 0) return false;
    const int n = Amount(_args);
    if (LevelManager* run = Run()) run->ChangeCoin(n, false);
    if (auto* bus = Bus())
        bus->Call(EventNames::TileNumberText,
                  EventArgs1Str4Int(Notice(), GameConstant::CoinImageIndex, n, args.Int(1), args.Int(2)));
    return false;
}

// ---- AttackBonus ----

AttackBonusSkill::AttackBonusSkill(std::string info, EventArgsPtr args) : HeroSkill(std::move(info), std::move(args)) {
    // A missing or unreadable species name falls back to Humanoid.
    if (_args && _args->StrLen() > 0) _specie = ParseCharacterSpecie(_args->Str(0)).value_or(CharacterSpecie::Humanoid);
}

void AttackBonusSkill::Init() {
    if (_listeners.Empty())
        _listeners.Add(EventNames::Skill_AttackBonus, EventHandler::Bind<&AttackBonusSkill::OnAttackBonus>(this), kPriority);
}

void AttackBonusSkill::Destroy() { _listeners.Clear(); }

bool AttackBonusSkill::OnAttackBonus(const EventArgs&) {
    GameManager* gm = GameManager::Instance();
    BattleManager* battle = gm ? gm->BattleManager() : nullptr;
    EnemyUnit* target = battle ? battle->CurrentTarget() : nullptr;
    // AttackSkill::Act raises the event after its own damage, so this is a second HP change. It
    // goes straight to ChangeHP without GetHurt, which is why defence does not reduce it: n = 3
    // takes exactly 3.
    if (target && target->Specie() == _specie) target->ChangeHP(-Amount(_args), _info);
    return false;
}

}  // namespace cq
