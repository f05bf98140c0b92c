// The one way in for player intent during a run and at its edges. Each command is checked against the
// moment (a run in progress, a floor change, a dialog open, the hero alive, the room's state) and either
// refused with a reason, logged once, that changes nothing, or turned into the events the screens would
// raise. Without a screen (headless), the seam holds the card dialogs the run opens until a command
// answers them and plays the result panel's part. On screen, the interface shows and closes the dialogs
// and the result panel ends the run; the seam only watches which dialogs are open, for its refusals and
// for the bot, and the loading curtain makes the scene relays once it is up. A run left because
// its floor could not be had is followed, once home, by a message ("dialog_run_failed").
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "game/command/Command.h"
#include "game/command/RunRelays.h"
#include "game/dungeon/DungeonServices.h"

namespace cq {

enum class SeamMode { Headless, Screen };

class CommandSeam final {
public:
    // Headless: takes the dialog services for as long as it lives. Screen: wraps the dialog services
    // plugged in before it (the interface's), so the dialogs stay the interface's and their answers pass
    // through the seam, and becomes Screen() until it goes.
    explicit CommandSeam(SeamMode mode = SeamMode::Headless);
    ~CommandSeam();
    CommandSeam(const CommandSeam&) = delete;
    CommandSeam& operator=(const CommandSeam&) = delete;

    // The seam the screens issue the player's commands to while the game is played on screen, or none.
    static CommandSeam* Screen();
    SeamMode Mode() const { return _mode; }

    // Puts the relays on the event bus now up when it is not the one they are on (the first scene
    // came up, or the game restarted and made a new bus). Play calls this every frame.
    void FollowBus();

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
    // The oldest event dialog still open.
    const DungeonServices::EventDialogRequest* OpenEventDialog() const {
        return _eventDialogs.empty() ? nullptr : &_eventDialogs.front().request;
    }
    // The action dialogs still open or waiting their turn.
    int OpenActionDialogs() const;
    const RunRelays& Relays() const { return _relays; }

private:
    struct OpenDialog {
        int serial = 0;
        DungeonServices::EventDialogRequest request;
    };
    void Answer(int serial, int answer);
    std::string RunRefusal() const;
    std::string StartRefusal() const;
    void Carry(const cmd::Command& command);
    void BeginRun();

    SeamMode _mode;
    RunRelays _relays;
    std::deque<OpenDialog> _eventDialogs;
    std::size_t _actionDialogs = 0;
    int _nextSerial = 1;
    // What this seam wrapped, given back when it goes; and the screen seam it stood in front of.
    DungeonServices::EventDialog _innerEventDialog;
    DungeonServices::ActionDialog _innerActionDialog;
    DungeonServices::Request _innerRunFailed;
    CommandSeam* _outerScreen = nullptr;
    std::optional<std::uint32_t> _nextRunSeed;
    std::uint32_t _runSeed = 0;
};

}  // namespace cq
