// The rules engine: the registry that gives the rule names content uses (conditions and actions) their
// meaning, and the reader that turns a rule's parameter strings into its typed argument record.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/frame/EventArgs.h"

namespace cq {

class GameAction final {
public:
    // (rule arguments, out result handed back to the caller) -> whether the condition holds.
    using Condition = std::function<bool(const EventArgs* args, EventArgsPtr& result)>;
    // (rule arguments, caller's context) -> the action's result, or none.
    using Action = std::function<EventArgsPtr(const EventArgs* args, const EventArgs* info)>;

    enum class RuleKind { Condition, Action };
    // One entry of the reader's table: the rule's name, kind and the argument record its parameters make.
    struct RuleForm {
        std::string_view name;
        RuleKind kind;
        std::string_view record;
        EventArgsPtr (*read)(const std::vector<std::string>& parameters);
    };

    static GameAction& Instance();
    // Forgets the registry; the next Instance() holds only the built-in rules again.
    static void Clear();

    void RegisterCondition(const std::string& name, Condition cond);
    void RegisterAction(const std::string& name, Action act);
    // Remove whatever is registered under the name; the function passed is not compared.
    void UnregisterCondition(const std::string& name, const Condition& cond = {});
    void UnregisterAction(const std::string& name, const Action& act = {});

    bool HasCondition(std::string_view name) const { return _conditionDictionary.count(name) != 0; }
    bool HasAction(std::string_view name) const { return _actionDictionary.count(name) != 0; }
    // How many conditions and actions are registered.
    std::size_t RuleCount() const { return _conditionDictionary.size() + _actionDictionary.size(); }

    // An unknown name is false with `result` none; a registered condition may set `result`.
    bool RunCondition(std::string_view name, const EventArgs* arg, EventArgsPtr& result) const;
    // An unknown name answers none.
    EventArgsPtr RunAction(std::string_view name, const EventArgs* arg, const EventArgs* info) const;

    // The argument record of the rule `act` built from its parameter strings; none for a name the table
    // does not know (or no name).
    static EventArgsPtr ReadAction(std::string_view act, const std::vector<std::string>& parameters);
    // The table entry of a rule name, or none.
    static const RuleForm* FindRule(std::string_view name);
    static const std::vector<RuleForm>& Rules();
    // The rules of the table with nothing registered under their name and kind: content naming one of
    // them would do nothing.
    std::vector<const RuleForm*> Unowned() const;

private:
    GameAction();

    std::map<std::string, Condition, std::less<>> _conditionDictionary;
    std::map<std::string, Action, std::less<>> _actionDictionary;

    static std::unique_ptr<GameAction> _inst;
};

}  // namespace cq
