// The one way in for player intent during a run and at its edges. Each command is checked against the
// moment (a run in progress, a floor change, a dialog open, the hero alive, the room's state) and either
// refused with a reason, logged once, that changes nothing, or turned into the events the screens would
// raise. Without a screen, the seam holds the card dialogs the run opens until a command answers them.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "game/command/Command.h"
#include "game/command/RunRelays.h"
#include "game/dungeon/DungeonServices.h"

namespace cq {

class CommandSeam final {
public:
    // Takes the dialog services and the relays of a screen for as long as it lives.
    CommandSeam();
    ~CommandSeam();
    CommandSeam(const CommandSeam&) = delete;
    CommandSeam& operator=(const CommandSeam&) = delete;

    // Carries the command out; a refusal answers its reason (and logs it), success an empty string.
    std::string Issue(const cmd::Command& command);
    // The reason `command` would be refused now, or empty.
    std::string Refusal(const cmd::Command& command) const;

    // The next run starts from this seed instead of one drawn from the game's seed.
    void SetNextRunSeed(std::uint32_t seed) { _nextRunSeed = seed; }
    std::uint32_t RunSeed() const { return _runSeed; }

    bool InRun() const;
    // Something of the game's own is under way that no command may interrupt: a scene switch, a floor
    // change, a battle round, a relay waiting for its frame.
    bool IsBusy() const;
    const DungeonServices::EventDialogRequest* OpenEventDialog() const {
        return _eventDialogs.empty() ? nullptr : &_eventDialogs.front();
    }
    int OpenActionDialogs() const { return static_cast<int>(_actionDialogs); }
    const RunRelays& Relays() const { return _relays; }

private:
    std::string RunRefusal() const;
    std::string StartRefusal() const;
    void Carry(const cmd::Command& command);
    void BeginRun();

    RunRelays _relays;
    std::deque<DungeonServices::EventDialogRequest> _eventDialogs;
    std::size_t _actionDialogs = 0;
    std::optional<std::uint32_t> _nextRunSeed;
    std::uint32_t _runSeed = 0;
};

}  // namespace cq
