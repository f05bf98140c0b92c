/*
 * Builds buffs from authored actions and applies them to a battle unit for as long as they are
 * active. BattleBuff::Create looks up each action by name in a factory table; Active then binds
 * the actions to the unit and Deactive unbinds them. Leech and bleed add a share to the unit's own
 * totals and later subtract it, while attribute actions register a modifier on the unit's
 * character and remove it by id. Both calls must therefore get the same unit, in pairs.
 */
#include "game/battle/BattleBuff.h"

#include <functional>
#include <map>

#include "engine/core/Format.h"
#include "game/battle/BattleUnit.h"

namespace cq {

namespace {

AttributeCorrection Share(float factor, float extra) {
    AttributeCorrection c;
    c.SetFactor(factor);
    c.SetExtra(extra);
    return c;
}

using Factory = std::function<std::unique_ptr<BattleBuffAction>(float factor, float extra)>;

// Gives every action class the same two-number signature, so the table can hold them side by side.
// A class listed there needs a constructor taking factor and extra.
template <typename A>
Factory Make() {
    return [](float factor, float extra) { return std::make_unique<A>(factor, extra); };
}

// Built on the first call and shared afterwards. A new kind of action becomes available to
// authored data by adding its name here.
const std::map<std::string, Factory, std::less<>>& Factories() {
    static const std::map<std::string, Factory, std::less<>> table = {
        {"LeechBuff", Make<LeechBattleBuffAction>()}, {"BleedBuff", Make<BleedBattleBuffAction>()},
        {"HpBuff", Make<HpBattleBuffAction>()},       {"AtkBuff", Make<AtkBattleBuffAction>()},
        {"DefBuff", Make<DefBattleBuffAction>()},
    };
    return table;
}

}  // namespace

void BattleBuffAction::onBindToBattleUnit(BattleUnit&) {}
void BattleBuffAction::onUnbindFromBattleUnit(BattleUnit&) {}

std::unique_ptr<BattleBuffAction> BattleBuffAction::Create(const EventInfo& entry, std::string& fault) {
    const auto& table = Factories();
    auto it = table.find(entry.name);
    if (it == table.end()) {
        fault = eng::Format("the action {0} is not a battle-buff action", entry.name);
        return nullptr;
    }
    // Missing arguments count as too few numbers, and numbers after the second are ignored.
    // Arguments 0.1 and 5 give a factor of 0.1 and an extra of 5.
    if (!entry.args || entry.args->FloatLen() < 2) {
        fault = eng::Format("the action {0} needs two numbers (factor, extra)", entry.name);
        return nullptr;
    }
    return it->second(entry.args->Float(0), entry.args->Float(1));
}

LeechBattleBuffAction::LeechBattleBuffAction(float factor, float extra) : _share(Share(factor, extra)) {}
// The unbind subtracts this same stored share, so it must not change while the action is bound.
void LeechBattleBuffAction::onBindToBattleUnit(BattleUnit& unit) { unit.Leech().Add(_share); }
void LeechBattleBuffAction::onUnbindFromBattleUnit(BattleUnit& unit) { unit.Leech().Sub(_share); }

BleedBattleBuffAction::BleedBattleBuffAction(float factor, float extra) : _share(Share(factor, extra)) {}
void BleedBattleBuffAction::onBindToBattleUnit(BattleUnit& unit) { unit.Bleed().Add(_share); }
void BleedBattleBuffAction::onUnbindFromBattleUnit(BattleUnit& unit) { unit.Bleed().Sub(_share); }

void AttributeBattleBuffAction::onBindToBattleUnit(BattleUnit& unit) {
    AttributeCorrectionSet set;
    set[_type].SetFactor(_factor);
    set[_type].SetExtra(_extra);
    // The id is the only link to the modifier. A second bind before the unbind would overwrite it,
    // and the first modifier could no longer be removed through this action.
    _modifierId = unit.Character().AddModifier(set);
}

void AttributeBattleBuffAction::onUnbindFromBattleUnit(BattleUnit& unit) {
    unit.Character().RemoveModifier(_modifierId);
    // -1 stands for no modifier held.
    _modifierId = -1;
}

std::unique_ptr<BattleBuff> BattleBuff::Create(const BattleBuffInfo& info, std::string& fault) {
    std::unique_ptr<BattleBuff> buff(new BattleBuff(info));
    for (const EventInfo& entry : info.actions) {
        auto action = BattleBuffAction::Create(entry, fault);
        // One faulty action rejects the whole buff: the actions built so far are freed with it,
        // and `fault` carries the reason from the failed one.
        if (!action) return nullptr;
        buff->_actions.push_back(std::move(action));
    }
    return buff;
}

void BattleBuff::Active(BattleUnit& unit) {
    _justActived = true;
    for (auto& a : _actions) a->onBindToBattleUnit(unit);
}

void BattleBuff::Deactive(BattleUnit& unit) {
    // Runs in the same order as binding, not in reverse, so an action must not depend on a later
    // one being unbound first.
    for (auto& a : _actions) a->onUnbindFromBattleUnit(unit);
}

}  // namespace cq
