// The operations of the development cheat panel: they change the player's account or the run in play
// directly. Each does nothing (and says so in the log) when what it changes is not there: the account
// ones without an account, the run ones outside a run (a run is under way while no home scene is
// loaded).
#pragma once

#include <string>

namespace cq {

class CheatManager final {
public:
    // The checkpoints become "SavePoint01" ... "SavePoint0n"; 10 or more counts as 8.
    static void UnLockLevel(int value);
    static void AddCoin(int coin);
    // The hero's maximum and current HP, DEF or ATT rise by `value`; the screen hears HPChanged,
    // DefChanged or AtkChanged (value, the new amount).
    static void AddPlayerHP(int value);
    static void AddPlayerDefense(int value);
    static void AddPlayerDamage(int value);
    // The account gains `value` shards of that key.
    static void AddChip(const std::string& chipId, int value);
    // The run's pack gains `value` of the item with that key; TileInventory (id, added, 1, 1).
    static void AddItem(const std::string& itemID, int value);
    static void RefreshTasksNow();
    // The next renewal of the task list becomes today at h:m:00.
    static void TargetTimeToTasks(const std::string& h, const std::string& m);
    // The hero's battle unit takes the battle buff of that key.
    static void AddDebuff(const std::string& key);

    // Whether a run is under way (no home scene loaded, and a run with its hero).
    static bool InRun();
};

}  // namespace cq
