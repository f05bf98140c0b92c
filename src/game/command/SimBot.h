// A bot that plays whole runs through the command seam, seeing what a player sees (the face-up rooms,
// the monsters' numbers, the pack, the dialogs and their chances). It answers dialogs (taking checks
// whose chance is good), drinks a potion when low, bombs monsters, crafts what it can, drops what it
// cannot use when the pack is full, fights the monsters it expects to beat and leaves the others alone,
// explores while the torch lasts and then takes the stairs; with nothing left to do it goes home.
//
// The balance policy plays as the balance figures assume instead: it enters a random face-up room
// without a monster, fights only when nothing else can be entered (a lair's elite on six visits in ten),
// takes the stairs as soon as they are face up, drinks its best potion below 40 % HP, lights a torch
// below 2 light, and says Try and Pass to every dialog. Its own draws come from a stream of its own,
// so the rules' stream stays the game's.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <utility>

#include "game/command/Command.h"

namespace cq {

class CommandSeam;

struct BotPolicy {
    bool balance = false;
    std::uint32_t seed = 0;   // the balance policy's own draws
    bool lightItems = true;   // false: never uses an item that gives light
};

// What the bot saw of a run, for the balance figures.
struct BotStats {
    int rounds = 0;        // battle rounds played (one a tap on a monster)
    int fights = 0;        // monsters fought
    int checks = 0;        // attribute checks offered by a question dialog
    bool lastFight = false;  // the last command was a battle round
    std::map<std::string, std::pair<int, int>> byWorld;  // world key -> (rounds, fights)
};

class SimBot final {
public:
    explicit SimBot(const CommandSeam& seam, BotPolicy policy = {})
        : _seam(seam), _policy(policy), _draws(policy.seed) {}

    // The command for this moment; none when the run is over or the seam is busy.
    std::optional<cmd::Command> Next();
    // What the last command did: a command that changed nothing is not tried again on this floor.
    void Observe(const cmd::Command& command, bool changed);
    // A new floor: every room may be tried again.
    void ForgetFloor();
    const BotStats& Stats() const { return _stats; }

private:
    std::optional<cmd::Command> Dialog() const;
    std::optional<cmd::Command> Item() const;
    std::optional<cmd::Command> Room() const;
    std::optional<cmd::Command> CraftOrDrop() const;
    // Not tried in vain on this floor and not refused by the seam now.
    bool Open(const cmd::Command& command) const;
    // Every room a tap may do something in: face up, and not entered and emptied already.
    void ForEachOpenRoom(const std::function<void(const cmd::TapRoom&, bool monster)>& visit) const;
    std::optional<cmd::Command> BalanceItem() const;
    std::optional<cmd::Command> BalanceRoom();
    bool Futile(const cmd::Command& command) const;
    void Count(const cmd::Command& command);

    const CommandSeam& _seam;
    BotPolicy _policy;
    std::mt19937 _draws;
    bool _fightElite = true;
    BotStats _stats;
    std::set<std::pair<int, int>> _fought;
    std::set<std::pair<int, std::pair<int, int>>> _futile;
};

}  // namespace cq
