// The conditions and actions that cards, items, buffs and skills name and that touch the run: the
// attribute checks, held items and the video advertisement; coins, light, HP, attack and defence, items,
// shards, equipment, level and battle buffs, direct damage, floor changes, checkpoints and task ends. The
// run controller registers them with the rules engine when it starts and removes them when it goes.
#pragma once

#include <string>
#include <string_view>

#include "game/frame/EventArgs.h"

namespace cq {

class LevelManager;

class LevelActions final {
public:
    explicit LevelActions(LevelManager& level) : _level(level) {}
    LevelActions(const LevelActions&) = delete;
    LevelActions& operator=(const LevelActions&) = delete;

    void Register();
    void Unregister();

    // ---- conditions: each leaves its result record in `result` ----
    bool HaveItem(const EventArgs& args, EventArgsPtr& result);
    // A check of `value` against the reference (int 0): the result holds the chance in percent, and it
    // passes when value >= 1 + a draw from [0, reference).
    bool AttributeCheck(std::string_view name, int value, const EventArgs& args, EventArgsPtr& result);
    bool CheckAd(EventArgsPtr& result);

    // ---- actions: each answers its result record, or none when it could not act ----
    EventArgsPtr CoinChange(const EventArgs& args);
    EventArgsPtr LightChange(const EventArgs& args);
    EventArgsPtr HealthChange(const EventArgs& args);
    EventArgsPtr DefChange(const EventArgs& args);
    EventArgsPtr AtkInc(const EventArgs& args);
    EventArgsPtr HpInc(const EventArgs& args);
    EventArgsPtr AddShard(const EventArgs& args);
    // With a HaveItem result as `info`, removes the item that condition found instead of the named one.
    EventArgsPtr RemoveItem(const EventArgs& args, const EventArgs* info);
    EventArgsPtr RemoveItemGroup(const EventArgs& args);
    EventArgsPtr Equip(const EventArgs& args);
    EventArgsPtr GetItem(const EventArgs& args);
    EventArgsPtr GetItemFromGroup(const EventArgs& args);
    EventArgsPtr ToNextFloor(const EventArgs& args);
    EventArgsPtr Transport(const EventArgs& args);
    EventArgsPtr AdventureBuff(const EventArgs& args);
    EventArgsPtr CombatBuff(const EventArgs& args);
    EventArgsPtr RemoveAdventureBuff(const EventArgs& args);
    EventArgsPtr RemoveCombatBuff(const EventArgs& args);
    // `info` is the tapped target cell (x, y, ...); none without one.
    EventArgsPtr AttackTarget(const EventArgs& args, const EventArgs* info);
    EventArgsPtr FinishQuest();
    EventArgsPtr PlayAd();

private:
    // A uniform draw between the two integer bounds, both included, in either order.
    static int Amount(const EventArgs& args);
    // The number floated over the current cell, or over the slot of the item being used.
    void Notice(int imageIndex, int value) const;
    // Items that found no cell stay as loot on the current cell.
    void LeaveLoot(int id, int count) const;
    void TileInventory(int id, int count) const;
    bool FromHaveItem(const EventArgs* info) const;

    LevelManager& _level;
};

}  // namespace cq
