// A bot that plays whole runs through the command seam, seeing what a player sees (the face-up rooms,
// the monsters' numbers, the pack, the dialogs and their chances). It answers dialogs (taking checks
// whose chance is good), drinks a potion when low, bombs monsters, crafts what it can, drops what it
// cannot use when the pack is full, fights the monsters it expects to beat and leaves the others alone,
// explores while the torch lasts and then takes the stairs; with nothing left to do it goes home.
#pragma once

#include <optional>
#include <set>
#include <utility>

#include "game/command/Command.h"

namespace cq {

class CommandSeam;

class SimBot final {
public:
    explicit SimBot(const CommandSeam& seam) : _seam(seam) {}

    // The command for this moment; none when the run is over or the seam is busy.
    std::optional<cmd::Command> Next();
    // What the last command did: a command that changed nothing is not tried again on this floor.
    void Observe(const cmd::Command& command, bool changed);
    // A new floor: every room may be tried again.
    void ForgetFloor() { _futile.clear(); }

private:
    std::optional<cmd::Command> Dialog() const;
    std::optional<cmd::Command> Item() const;
    std::optional<cmd::Command> Room() const;
    bool Futile(const cmd::Command& command) const;

    const CommandSeam& _seam;
    std::set<std::pair<int, std::pair<int, int>>> _futile;
};

}  // namespace cq
