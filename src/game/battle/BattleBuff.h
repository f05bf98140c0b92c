// Battle buffs: temporary effects on a battle unit that last a number of rounds (leech and bleed shares,
// HP, attack and defence modifiers). A buff binds its actions to the unit when it becomes active and
// unbinds them when it goes; the actions are a small family chosen by the action names of the buff table.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/character/AttributeCorrection.h"
#include "game/data/LevelBuffList.h"
#include "game/frame/EventInfo.h"
#include "game/frame/SharedEnums.h"

namespace cq {

class BattleUnit;

class BattleBuffAction {
public:
    BattleBuffAction() = default;
    BattleBuffAction(const BattleBuffAction&) = delete;
    BattleBuffAction& operator=(const BattleBuffAction&) = delete;
    virtual ~BattleBuffAction() = default;

    virtual void onBindToBattleUnit(BattleUnit& unit);
    virtual void onUnbindFromBattleUnit(BattleUnit& unit);

    // The action for one entry of a buff record (two floats: factor, extra); none, with `fault` set, for a
    // name outside the table.
    static std::unique_ptr<BattleBuffAction> Create(const EventInfo& entry, std::string& fault);
};

// Adds its share to the unit's leech or bleed correction while bound.
class LeechBattleBuffAction final : public BattleBuffAction {
public:
    LeechBattleBuffAction(float factor, float extra);
    void onBindToBattleUnit(BattleUnit& unit) override;
    void onUnbindFromBattleUnit(BattleUnit& unit) override;

private:
    AttributeCorrection _share;
};

class BleedBattleBuffAction final : public BattleBuffAction {
public:
    BleedBattleBuffAction(float factor, float extra);
    void onBindToBattleUnit(BattleUnit& unit) override;
    void onUnbindFromBattleUnit(BattleUnit& unit) override;

private:
    AttributeCorrection _share;
};

// A modifier of one attribute of the unit's character while bound (HpBuff, AtkBuff, DefBuff).
class AttributeBattleBuffAction : public BattleBuffAction {
public:
    void onBindToBattleUnit(BattleUnit& unit) override;
    void onUnbindFromBattleUnit(BattleUnit& unit) override;

protected:
    AttributeBattleBuffAction(AttributeType type, float factor, float extra)
        : _type(type), _factor(factor), _extra(extra) {}

private:
    AttributeType _type;
    float _factor;
    float _extra;
    int _modifierId = -1;
};

class HpBattleBuffAction final : public AttributeBattleBuffAction {
public:
    HpBattleBuffAction(float factor, float extra) : AttributeBattleBuffAction(AttributeType::HP, factor, extra) {}
};

class AtkBattleBuffAction final : public AttributeBattleBuffAction {
public:
    AtkBattleBuffAction(float factor, float extra) : AttributeBattleBuffAction(AttributeType::ATT, factor, extra) {}
};

class DefBattleBuffAction final : public AttributeBattleBuffAction {
public:
    DefBattleBuffAction(float factor, float extra) : AttributeBattleBuffAction(AttributeType::DEF, factor, extra) {}
};

class BattleBuff final {
public:
    // A buff at full count with one action per entry of its record; none, with `fault` set, when an
    // entry names an action outside the table.
    static std::unique_ptr<BattleBuff> Create(const BattleBuffInfo& info, std::string& fault);

    BattleBuff(const BattleBuff&) = delete;
    BattleBuff& operator=(const BattleBuff&) = delete;

    const BattleBuffInfo& Info() const { return *_info; }
    int Id() const { return _info->id; }
    // Rounds left.
    int Cost() const { return _count; }
    void SetCost(int count) { _count = count; }
    bool JustActived() const { return _justActived; }
    void ClearJustActived() { _justActived = false; }

    // Marks the buff as added in this round and binds every action to the unit.
    void Active(BattleUnit& unit);
    void Deactive(BattleUnit& unit);

private:
    explicit BattleBuff(const BattleBuffInfo& info) : _info(&info), _count(info.stack) {}

    const BattleBuffInfo* _info;
    int _count;
    std::vector<std::unique_ptr<BattleBuffAction>> _actions;
    bool _justActived = false;
};

}  // namespace cq
