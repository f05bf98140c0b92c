// Adventure buffs: effects that stay with the hero while exploring and act once on every card that costs
// light (HP changes, coin changes, lost items), each lasting a number of such cards. The run controller
// holds them; the actions are a small family chosen by the action names of the level-buff table.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/data/LevelBuffList.h"
#include "game/frame/EventInfo.h"

namespace cq {

class LevelBuff;
class LevelManager;

class LevelBuffAction {
public:
    explicit LevelBuffAction(LevelBuff* owner) : buff(owner) {}
    LevelBuffAction(const LevelBuffAction&) = delete;
    LevelBuffAction& operator=(const LevelBuffAction&) = delete;
    virtual ~LevelBuffAction() = default;

    virtual void onBindToPlayer() {}
    virtual void onUnbindFromPlayer() {}
    virtual void runAction(int x, int y);

    // The action for one entry of the buff's record; none, with `fault` set, for a name that is not one
    // of the three.
    static std::unique_ptr<LevelBuffAction> Create(const EventInfo& entry, LevelBuff* owner, std::string& fault);

    LevelBuff* buff;

protected:
    // The run controller the buff acts on; none outside a run.
    static LevelManager* Run();
    // "<color=green>(" or "<color=red>(", the buff's name, ")</color>".
    std::string NoticeText(bool gain) const;
};

class HPLevelBuffAction final : public LevelBuffAction {
public:
    HPLevelBuffAction(LevelBuff* owner, float factor, float extra)
        : LevelBuffAction(owner), _factor(factor), _extra(extra) {}
    void runAction(int x, int y) override;

private:
    float _factor;
    float _extra;
};

class ChangeCoinLevelBuffAction final : public LevelBuffAction {
public:
    ChangeCoinLevelBuffAction(LevelBuff* owner, int a, int b);
    void runAction(int x, int y) override;

private:
    int _coinChangeArg0;  // the smaller bound, included
    int _coinChangeArg1;  // the larger bound, excluded
};

class LoseItemLevelBuffAction final : public LevelBuffAction {
public:
    LoseItemLevelBuffAction(LevelBuff* owner, int itemId, int loseCount)
        : LevelBuffAction(owner), _itemId(itemId), _loseCount(loseCount) {}
    void runAction(int x, int y) override;

private:
    int _itemId;  // -1: a random removable item each time
    int _loseCount;
};

class LevelBuff final {
public:
    // A buff at full count with one action per entry of its record; `fault` tells why a record with
    // an unknown action name could not be built (then IsValid() is false).
    explicit LevelBuff(const LevelBuffInfo& info);
    LevelBuff(const LevelBuff&) = delete;
    LevelBuff& operator=(const LevelBuff&) = delete;

    bool IsValid() const { return _fault.empty(); }
    const std::string& Fault() const { return _fault; }

    // Acts on the cell unless the buff was just added asleep.
    void Run(int x, int y);
    void AddCost(int add) { _count += add; }
    void Active(bool justActived);
    void Deactive();

    const LevelBuffInfo& Info() const { return *_info; }
    int Id() const { return _info->id; }
    int Cost() const { return _count; }
    void SetCost(int count) { _count = count; }
    bool JustActived() const { return _justActived; }
    void ClearJustActived() { _justActived = false; }

    // One per entry of the record, in record order; dropped when the buff is deactivated.
    std::vector<std::unique_ptr<LevelBuffAction>> actions;

private:
    const LevelBuffInfo* _info;
    int _count;
    bool _justActived = false;
    std::string _fault;
};

}  // namespace cq
