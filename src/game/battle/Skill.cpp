/*
 * Carries out battle skills in two layers. Skill::Create finds the record and asks
 * SkillAction::Create for the behaviour of its kind, which takes its parameters from the argument
 * record once, at build time. In a round, Skill::Action lets the behaviour change the two units
 * first, then uses the result it returns to fill the texts shown on both sides. The behaviours
 * reach the units through BattleUnit's virtual calls, so the same skill code serves hero and
 * monster.
 */
#include "game/battle/Skill.h"

#include <algorithm>
#include <functional>
#include <map>

#include "engine/core/Format.h"
#include "game/battle/BattleUnit.h"
#include "game/battle/PlayerUnit.h"
#include "game/character/Inventory.h"
#include "game/data/DataManager.h"
#include "game/dungeon/DungeonServices.h"
#include "game/frame/EventNames.h"
#include "game/frame/GameConstant.h"
#include "game/frame/GameEventDispatcher.h"
#include "game/frame/Log.h"

namespace cq {

namespace {

constexpr std::string_view kRandomItem = "random";

// Drops the fraction towards zero: 2.9 gives 2 and -2.9 gives -2.
int Truncate(float v) { return static_cast<int>(v); }

EventArgsPtr Amount(int v) { return std::make_shared<const EventArgs1Int>(v); }

// Skill::Action dereferences the result without a check, so a behaviour with nothing to report
// returns this shared empty record, never null.
EventArgsPtr Empty() {
    static const EventArgsPtr empty = std::make_shared<const EventArgs>();
    return empty;
}

std::string WithAmount(const std::string& content, const EventArgs& result) {
    return eng::Format(content, result.Int(0));
}

using Factory = std::function<std::unique_ptr<SkillAction>(const EventArgs& args)>;

// Filled on first use; the kinds and their argument records are those the monster table reads.
const std::map<std::string, Factory, std::less<>>& Factories() {
    // Each factory reads slot 0 with the type its kind expects, so a change here must match how
    // the arguments of that kind are read.
    static const std::map<std::string, Factory, std::less<>> table = {
        {"Attack", [](const EventArgs&) { return std::make_unique<AttackSkill>(); }},
        {"Leech", [](const EventArgs& a) { return std::make_unique<LeechSkill>(a.Float(0)); }},
        {"CombatBuff", [](const EventArgs& a) { return std::make_unique<CombatBuffSkill>(a.Str(0)); }},
        {"SunderArmor", [](const EventArgs& a) { return std::make_unique<SunderArmorSkill>(a.Int(0)); }},
        {"SelfDestruction", [](const EventArgs& a) { return std::make_unique<SelfDestructionSkill>(a.Float(0)); }},
        {"Ambush", [](const EventArgs&) { return std::make_unique<AmbushSkill>(); }},
        {"LostItem", [](const EventArgs& a) { return std::make_unique<LoseItemSkill>(a.Str(0)); }},
    };
    return table;
}

}  // namespace

// ---- the family ----

EventArgsPtr SkillAction::Act(BattleUnit&, BattleUnit&) { return Empty(); }

std::string SkillAction::FormatText(const std::string& content, const EventArgs&) const { return content; }

std::unique_ptr<SkillAction> SkillAction::Create(const std::string& kind, const EventArgs& args) {
    const auto& table = Factories();
    auto it = table.find(kind);
    return it == table.end() ? nullptr : it->second(args);
}

EventArgsPtr AttackSkill::Act(BattleUnit& sender, BattleUnit& receiver) {
    // The damage left after defence is the base for both bleed and leech. With a = 10, a bleed
    // factor of 0.25 and no extra gives 2.5, so 2 more HP are lost; a leech factor of 0.05 gives
    // 0.5, which truncates to 0 and is skipped.
    const int a = receiver.GetHurt(sender.GetDamage());
    receiver.ChangeHP(-a);
    // A share of nothing changes nothing; applying it anyway would report a second HP change (and, for
    // a hero already down, a second game over).
    if (const int bleed = Truncate(receiver.Bleed().Evalute(static_cast<float>(a))); bleed != 0) receiver.HPBleed(bleed);
    if (const int leech = Truncate(sender.Leech().Evalute(static_cast<float>(a))); leech != 0) sender.HPLeech(leech);
    // Only the hero's blows raise this event, and only once the blow's own HP changes are done.
    // AttackBonusSkill listens to it and adds its damage then.
    if (dynamic_cast<PlayerUnit*>(&sender))
        if (auto* bus = GameEventDispatcher::Instance()) bus->Call(EventNames::Skill_AttackBonus);
    // The text shows the blow alone, without bleed, leech or a hero skill's bonus.
    return Amount(a);
}

std::string AttackSkill::FormatText(const std::string& content, const EventArgs& result) const {
    return WithAmount(content, result);
}

EventArgsPtr LeechSkill::Act(BattleUnit& sender, BattleUnit&) {
    // An attack of 10 with a share of 0.25 gives 2.5, so 2 HP are healed.
    const int h = Truncate(static_cast<float>(sender.Character()[AttributeType::ATT]) * _bleechPercent);
    sender.ChangeHP(h);
    return Amount(h);
}

std::string LeechSkill::FormatText(const std::string& content, const EventArgs& result) const {
    return WithAmount(content, result);
}

CombatBuffSkill::CombatBuffSkill(const std::string& buffKey) : _buffKey(buffKey) {
    const DataManager* data = DataManager::Instance();
    _buffId = data ? data->GetId<BattleBuffInfo>(buffKey) : -1;
    if (_buffId < 0) Log::Error("the battle buff {0} of a skill has no record", buffKey);
}

EventArgsPtr CombatBuffSkill::Act(BattleUnit&, BattleUnit& receiver) {
    receiver.AddBattleBuff(_buffId);
    return Amount(_buffId);
}

// The result holds the buff's numeric id, which means nothing to a player, so the text is filled
// with the buff's key instead.
std::string CombatBuffSkill::FormatText(const std::string& content, const EventArgs&) const {
    return eng::Format(content, _buffKey);
}

EventArgsPtr SunderArmorSkill::Act(BattleUnit&, BattleUnit& receiver) {
    receiver.CostDurability(_damage);
    return Amount(_damage);
}

std::string SunderArmorSkill::FormatText(const std::string& content, const EventArgs& result) const {
    return WithAmount(content, result);
}

EventArgsPtr SelfDestructionSkill::Act(BattleUnit& sender, BattleUnit& receiver) {
    // GetHurt is left out on purpose of the rule that defence does not count here: an attack of 15
    // with a factor of 1.5 takes 22.
    const int d = Truncate(static_cast<float>(sender.Character()[AttributeType::ATT]) * _factor);
    receiver.ChangeHP(-d);
    return Amount(d);
}

std::string SelfDestructionSkill::FormatText(const std::string& content, const EventArgs& result) const {
    return WithAmount(content, result);
}

EventArgsPtr AmbushSkill::Act(BattleUnit& sender, BattleUnit&) {
    // The raise is added to the current priority, so from any value of 0 or more the user ends
    // above the hero's constant. Acting again before the priority is reset would add it again.
    sender.SetPriority(sender.Priority() + GameConstant::PlayerAttackPriority + 1);
    return Empty();
}

LoseItemSkill::LoseItemSkill(const std::string& itemKey) : _itemId(-1) {
    // The id stays -1, which Act reads as a random item; returning here also avoids a lookup that
    // would log an error.
    if (itemKey == kRandomItem) return;
    const DataManager* data = DataManager::Instance();
    _itemId = data ? data->GetId<InventoryItemInfo>(itemKey) : -1;
    if (_itemId < 0) Log::Error("the item {0} of a skill has no record", itemKey);
}

EventArgsPtr LoseItemSkill::Act(BattleUnit&, BattleUnit& receiver) {
    // A receiver without a pack loses nothing.
    if (cq::Inventory* inventory = receiver.Inventory()) {
        if (_itemId < 0) inventory->RandomRemoveItem(1);
        else inventory->GetItem(_itemId, 1);
    }
    return Empty();
}

// ---- the skill ----

std::unique_ptr<Skill> Skill::Create(int skillId, const EventArgsPtr& args) {
    const DataManager* data = DataManager::Instance();
    const SkillInfo* info = data ? data->GetData<SkillInfo>(skillId) : nullptr;
    if (!info) {
        Log::Error("can not build skill {0}: it has no record", skillId);
        return nullptr;
    }
    // Checked before the arguments are dereferenced below.
    if (!args) {
        Log::Error("can not build skill {0}: its arguments could not be read", info->key);
        return nullptr;
    }
    auto action = SkillAction::Create(info->action, *args);
    if (!action) {
        Log::Error("can not build skill {0}: {1} is not a skill kind", info->key, info->action);
        return nullptr;
    }
    // The constructor is private, so std::make_unique cannot reach it. The skill keeps a pointer
    // to the table's record, which must therefore outlive it.
    return std::unique_ptr<Skill>(new Skill(*info, std::move(action)));
}

float Skill::Action(BattleUnit& sender, BattleUnit& receiver) {
    // Must come first, since both texts are formatted from its result.
    const EventArgsPtr result = _action->Act(sender, receiver);
    sender.SetAnimation(_info->animation, _info->icon, _action->FormatText(DungeonServices::Text(_info->text), *result),
                        _info->effect, _info->sfx);
    receiver.SetAnimation(_info->targetAnim, _info->targetIcon,
                          _action->FormatText(DungeonServices::Text(_info->targetText), *result), _info->targetEffect,
                          _info->targetSfx);
    // Both sides play together, so the longer one sets the wait: 0.5 and 0.8 seconds give 0.8.
    return std::max(_info->time, _info->targetTime);
}

}  // namespace cq
