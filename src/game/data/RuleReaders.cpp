/*
 * Turns authored action records into events: the action name selects a form, and the form builds
 * the argument object from the parameter strings. An event comes back even when the name is
 * unknown, with null arguments and a logged error, so code using the arguments must allow for
 * null. Game rules get their arguments from GameAction instead of a table here, and battle buff
 * actions use one fixed argument type.
 */
#include "game/data/RuleReaders.h"

#include "game/frame/Log.h"
#include "game/rules/GameAction.h"

namespace cq {

namespace {

template <typename R>
EventArgsPtr Make(const std::vector<std::string>& parameters) {
    // The plain EventArgs kind is default-constructed, so parameters authored for it are ignored.
    if constexpr (std::is_same_v<R, EventArgs>) return std::make_shared<const EventArgs>();
    else return std::make_shared<const R>(parameters);
}

template <typename R>
RuleReaderForm Form(std::string_view name) {
    return {name, R::kName, &Make<R>};
}

EventInfo ReadWith(const std::vector<RuleReaderForm>& forms, const ActionRecord& record, std::string_view error) {
    const RuleReaderForm* form = FindForm(forms, record.action);
    if (!form) {
        Log::Error(error, record.action, record.parameters.size());
        return EventInfo(record.action, nullptr);
    }
    return EventInfo(record.action, form->read(record.parameters));
}

}  // namespace

const RuleReaderForm* FindForm(const std::vector<RuleReaderForm>& forms, std::string_view name) {
    // The match is case-sensitive, and the result points into forms, so the vector must outlive
    // it.
    for (const auto& f : forms)
        if (f.name == name) return &f;
    return nullptr;
}

const std::vector<RuleReaderForm>& LevelBuffActionForms() {
    // Built on the first call and kept until exit, so pointers FindForm returns into it stay
    // valid.
    static const std::vector<RuleReaderForm> forms = {
        Form<EventArgs2Float>("HpChange"),
        Form<EventArgs1Str1Int>("LoseItem"),
        Form<EventArgs2Int>("ChangeCoin"),
    };
    return forms;
}

const std::vector<RuleReaderForm>& HeroSkillForms() {
    static const std::vector<RuleReaderForm> forms = {
        Form<EventArgs1Int>("HpBonus"),
        Form<EventArgs1Int>("CoinBonus"),
        Form<EventArgs1Str1Int>("AttackBonus"),
    };
    return forms;
}

const std::vector<std::string_view>& BattleBuffActionNames() {
    static const std::vector<std::string_view> names = {"LeechBuff", "BleedBuff", "HpBuff", "AtkBuff", "DefBuff"};
    return names;
}

const std::vector<RuleReaderForm>& SkillKindForms() {
    static const std::vector<RuleReaderForm> forms = {
        Form<EventArgs>("Ambush"),          Form<EventArgs1Str>("CombatBuff"), Form<EventArgs>("Attack"),
        Form<EventArgs1Int>("SunderArmor"), Form<EventArgs1Float>("SelfDestruction"),
        Form<EventArgs1Str>("LostItem"),    Form<EventArgs2Float>("Leech"),
    };
    return forms;
}

EventInfo ReadGameRule(const ActionRecord& record) {
    EventArgsPtr args = GameAction::ReadAction(record.action, record.parameters);
    // args is tested before the move below, which leaves it null.
    if (!args) Log::Error("Can not read action {0} with {1} parameter(s)", record.action, record.parameters.size());
    return EventInfo(record.action, std::move(args));
}

EventInfo ReadLevelBuffAction(const ActionRecord& record) {
    return ReadWith(LevelBuffActionForms(), record, "Can not read action {0} with {1} parameter(s)");
}

EventInfo ReadBattleBuffAction(const ActionRecord& record) {
    // No form is looked up: whatever the action name, the arguments are EventArgs2Float and never
    // null.
    return EventInfo(record.action, std::make_shared<const EventArgs2Float>(record.parameters));
}

EventInfo ReadHeroSkill(const ActionRecord& record) {
    return ReadWith(HeroSkillForms(), record, "Can not read hero skill {0} with {1} parameter(s)");
}

}  // namespace cq
