// Battle skills: what a unit does in a round (the hero's basic attack and the monsters' abilities). A
// skill pairs its record's presentation (animation, icon, text, effect, sound and duration for the user
// and for the target) with a behaviour chosen by the record's kind; playing it answers how long the
// round waits before the next skill.
#pragma once

#include <memory>
#include <string>

#include "game/data/SkillList.h"
#include "game/frame/EventArgs.h"

namespace cq {

class BattleUnit;

class SkillAction {
public:
    SkillAction() = default;
    SkillAction(const SkillAction&) = delete;
    SkillAction& operator=(const SkillAction&) = delete;
    virtual ~SkillAction() = default;

    // The effect on the two units; the result record fills the texts' {0}.
    virtual EventArgsPtr Act(BattleUnit& sender, BattleUnit& receiver);
    virtual std::string FormatText(const std::string& content, const EventArgs& result) const;

    // The behaviour of a skill kind with the arguments read for it; none for a kind outside the seven.
    static std::unique_ptr<SkillAction> Create(const std::string& kind, const EventArgs& args);
};

// A blow: damage through the receiver's defence, then the receiver's bleed and the sender's leech.
class AttackSkill final : public SkillAction {
public:
    EventArgsPtr Act(BattleUnit& sender, BattleUnit& receiver) override;
    std::string FormatText(const std::string& content, const EventArgs& result) const override;
};

// Heals the user by a share of its own attack.
class LeechSkill final : public SkillAction {
public:
    explicit LeechSkill(float percent) : _bleechPercent(percent) {}
    EventArgsPtr Act(BattleUnit& sender, BattleUnit& receiver) override;
    std::string FormatText(const std::string& content, const EventArgs& result) const override;

private:
    float _bleechPercent;
};

// Puts a battle buff on the receiver, who may resist it.
class CombatBuffSkill final : public SkillAction {
public:
    explicit CombatBuffSkill(const std::string& buffKey);
    EventArgsPtr Act(BattleUnit& sender, BattleUnit& receiver) override;
    std::string FormatText(const std::string& content, const EventArgs& result) const override;

private:
    int _buffId;
    std::string _buffKey;
};

// Wears the receiver's equipment.
class SunderArmorSkill final : public SkillAction {
public:
    explicit SunderArmorSkill(int damage) : _damage(damage) {}
    EventArgsPtr Act(BattleUnit& sender, BattleUnit& receiver) override;
    std::string FormatText(const std::string& content, const EventArgs& result) const override;

private:
    int _damage;
};

// A blast of a share of the user's attack that no defence stops; the user is not harmed.
class SelfDestructionSkill final : public SkillAction {
public:
    explicit SelfDestructionSkill(float factor) : _factor(factor) {}
    EventArgsPtr Act(BattleUnit& sender, BattleUnit& receiver) override;
    std::string FormatText(const std::string& content, const EventArgs& result) const override;

private:
    float _factor;
};

// Raises the user's attack priority above the hero's for the current round.
class AmbushSkill final : public SkillAction {
public:
    EventArgsPtr Act(BattleUnit& sender, BattleUnit& receiver) override;
};

// Takes one unit of an item (or of a random removable one) from the receiver's pack.
class LoseItemSkill final : public SkillAction {
public:
    explicit LoseItemSkill(const std::string& itemKey);
    EventArgsPtr Act(BattleUnit& sender, BattleUnit& receiver) override;

private:
    int _itemId;  // -1: a random removable item
};

class Skill final {
public:
    // The skill of row `skillId` of the skill table with the arguments read for its kind; none (logged)
    // when the row does not exist, its kind is not one of the seven or no arguments were read.
    static std::unique_ptr<Skill> Create(int skillId, const EventArgsPtr& args);

    Skill(const Skill&) = delete;
    Skill& operator=(const Skill&) = delete;

    // Acts, shows the user's and the target's parts, and answers the seconds the round waits.
    float Action(BattleUnit& sender, BattleUnit& receiver);

    const SkillInfo& Info() const { return *_info; }

private:
    Skill(const SkillInfo& info, std::unique_ptr<SkillAction> action) : _info(&info), _action(std::move(action)) {}

    const SkillInfo* _info;
    std::unique_ptr<SkillAction> _action;
};

}  // namespace cq
