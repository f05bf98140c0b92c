/*
 * Keeps two separate views of the rules: a fixed table saying which argument record a rule's
 * parameter strings make, and two registries holding the functions that carry out conditions and
 * actions. ReadAction consults just the table, while RunCondition and RunAction consult just the
 * registries, so parameters can be read before a function is registered for their rule. The
 * registries belong to one instance, made by the first Instance call with four built-in rules;
 * other rules must be registered on it before they run. Unowned compares both views.
 */
#include "game/rules/GameAction.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "game/frame/Log.h"

namespace cq {

std::unique_ptr<GameAction> GameAction::_inst;

namespace {

template <typename R>
EventArgsPtr Make(const std::vector<std::string>& parameters) {
    if constexpr (std::is_same_v<R, EventArgs>) return std::make_shared<const EventArgs>();
    else return std::make_shared<const R>(parameters);
}

using K = GameAction::RuleKind;

template <typename R>
GameAction::RuleForm Form(std::string_view name, K kind) {
    return {name, kind, R::kName, &Make<R>};
}

// A new rule needs a row here before ReadAction can read it, with the kind it will be registered
// under, as Unowned looks in that kind's registry alone.
std::vector<GameAction::RuleForm> BuildRules() {
    return {
        Form<EventArgs2Int>("Dice", K::Condition),
        Form<EventArgs>("True", K::Condition),
        Form<EventArgs>("False", K::Condition),
        Form<EventArgs>("DoNothing", K::Action),
        Form<EventArgs1Str>("HaveItem", K::Condition),
        Form<EventArgs1Int>("StrCheck", K::Condition),
        Form<EventArgs1Int>("EndCheck", K::Condition),
        Form<EventArgs1Int>("AgileCheck", K::Condition),
        Form<EventArgs1Int>("LuckCheck", K::Condition),
        Form<EventArgs1Int>("AlchemyCheck", K::Condition),
        Form<EventArgs1Int>("BlacksmithCheck", K::Condition),
        Form<EventArgs1Int>("SurvivalCheck", K::Condition),
        Form<EventArgs>("PlayAd", K::Action),
        Form<EventArgs>("CheckAd", K::Condition),
        Form<EventArgs1Int>("AllExplored", K::Condition),
        Form<EventArgs2Int>("LightChange", K::Action),
        Form<EventArgs1Str>("EnterBattle", K::Action),
        Form<EventArgs1Str1Int>("LootFromGroup", K::Action),
        Form<EventArgs2Int>("HealthChange", K::Action),
        Form<EventArgs2Int>("DefChange", K::Action),
        Form<EventArgs2Int>("CoinChange", K::Action),
        Form<EventArgs1Str>("CraftOpened", K::Action),
        Form<EventArgs1Str1Int>("AddShard", K::Action),
        Form<EventArgs1Str1Int>("RemoveItem", K::Action),
        Form<EventArgs1Str>("Equip", K::Action),
        Form<EventArgs1Str1Int>("GetItem", K::Action),
        Form<EventArgs1Str1Int>("GetItemFromGroup", K::Action),
        Form<EventArgs1Float2Int>("ToNextFloor", K::Action),
        Form<EventArgs2Int>("HpInc", K::Action),
        Form<EventArgs2Int>("DefInc", K::Action),
        Form<EventArgs2Int>("AtkInc", K::Action),
        Form<EventArgs1Str>("AdventureBuff", K::Action),
        Form<EventArgs1Str>("CombatBuff", K::Action),
        Form<EventArgs1Str>("RemoveAdventureBuff", K::Action),
        Form<EventArgs1Str>("RemoveCombatBuff", K::Action),
        Form<EventArgs1Int>("AttackTarget", K::Action),
        Form<EventArgs1Str>("MCTalk", K::Action),
        Form<EventArgs>("CheckRateApp", K::Condition),
        Form<EventArgs>("RateApp", K::Action),
        Form<EventArgs1Str>("Transport", K::Action),
        Form<EventArgs1Str>("RemoveItemGroup", K::Action),
        Form<EventArgs>("FinishQuest", K::Action),
    };
}

}  // namespace

const std::vector<GameAction::RuleForm>& GameAction::Rules() {
    static const std::vector<RuleForm> rules = BuildRules();
    return rules;
}

const GameAction::RuleForm* GameAction::FindRule(std::string_view name) {
    // The switch map: rule name to its row of the table, built on first use.
    static const std::map<std::string_view, std::size_t, std::less<>> index = [] {
        std::map<std::string_view, std::size_t, std::less<>> m;
        // emplace keeps the first row when a name occurs twice. The keys are views of the table's
        // names, which are string literals and so stay valid.
        for (std::size_t i = 0; i < Rules().size(); ++i) m.emplace(Rules()[i].name, i);
        return m;
    }();
    auto it = index.find(name);
    return it == index.end() ? nullptr : &Rules()[it->second];
}

EventArgsPtr GameAction::ReadAction(std::string_view act, const std::vector<std::string>& parameters) {
    if (act.empty()) return nullptr;
    const RuleForm* form = FindRule(act);
    return form ? form->read(parameters) : nullptr;
}

// A name registered under the wrong kind still counts as unowned. On a fresh instance 38 of the 42
// rows come back, all but the four built-in rules. The pointers lead into the static table, so
// they outlive Clear.
std::vector<const GameAction::RuleForm*> GameAction::Unowned() const {
    std::vector<const RuleForm*> unowned;
    for (const RuleForm& r : Rules())
        if (r.kind == RuleKind::Condition ? !HasCondition(r.name) : !HasAction(r.name)) unowned.push_back(&r);
    return unowned;
}

GameAction& GameAction::Instance() {
    if (!_inst) _inst.reset(new GameAction());
    return *_inst;
}

// References obtained from Instance dangle after this, and functions registered by other code must
// be registered again.
void GameAction::Clear() { _inst.reset(); }

GameAction::GameAction() {
    RegisterCondition("Dice", [](const EventArgs* args, EventArgsPtr& result) {
        result = nullptr;
        if (!args) return false;
        // The second number bounds the draw and the first is the threshold, so a larger first
        // number makes success likelier.
        return eng::Random::Range(0, args->Int(1)) < args->Int(0);
    });
    RegisterCondition("True", [](const EventArgs*, EventArgsPtr& result) {
        result = nullptr;
        return true;
    });
    RegisterCondition("False", [](const EventArgs*, EventArgsPtr& result) {
        result = nullptr;
        return false;
    });
    RegisterAction("DoNothing", [](const EventArgs*, const EventArgs*) -> EventArgsPtr {
        return std::make_shared<const EventArgs>();
    });
}

// The first registration wins: emplace leaves an existing entry alone, so replacing a rule,
// built-in ones included, takes an unregister first.
void GameAction::RegisterCondition(const std::string& name, Condition cond) {
    if (!_conditionDictionary.emplace(name, std::move(cond)).second)
        Log::Error("action condition {0} has already registered.", name);
}

void GameAction::RegisterAction(const std::string& name, Action act) {
    if (!_actionDictionary.emplace(name, std::move(act)).second) Log::Error("action {0} has already registered.", name);
}

void GameAction::UnregisterCondition(const std::string& name, const Condition&) { _conditionDictionary.erase(name); }

void GameAction::UnregisterAction(const std::string& name, const Action&) { _actionDictionary.erase(name); }

bool GameAction::RunCondition(std::string_view name, const EventArgs* arg, EventArgsPtr& result) const {
    result = nullptr;
    auto it = _conditionDictionary.find(name);
    // Calling an empty std::function would throw, so a name registered with one is treated like an
    // unknown name, though HasCondition still counts it.
    if (it == _conditionDictionary.end() || !it->second) return false;
    // The function runs in place inside the map, so it must not unregister its own name or call
    // Clear.
    return it->second(arg, result);
}

// None can mean an unknown name or an action without a result; "DoNothing" answers an empty
// record, so it can be told from both.
EventArgsPtr GameAction::RunAction(std::string_view name, const EventArgs* arg, const EventArgs* info) const {
    auto it = _actionDictionary.find(name);
    if (it == _actionDictionary.end() || !it->second) return nullptr;
    return it->second(arg, info);
}

}  // namespace cq
