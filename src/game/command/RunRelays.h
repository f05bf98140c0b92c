// The relays a screen would otherwise make around a run, in one place, for a game played without one:
// the loading curtain turns EnterDungeon, EnterTasksDungeon, SwitchSceneInDungeon and EnterHome into
// LoadDungeon, LoadTaskDungeon, LoadSceneInDungeon and LoadHome; the result panel turns GameOver (or
// the player leaving) into ExitLevel. Each relay is raised on a later frame, as the curtain and the
// panel would raise it once their animations end; the home's LoadHome saves the account.
#pragma once

#include <memory>
#include <string>

#include "engine/task/Task.h"
#include "game/frame/EventArgs.h"

namespace cq {

class RunRelays final {
public:
    RunRelays();
    ~RunRelays();
    RunRelays(const RunRelays&) = delete;
    RunRelays& operator=(const RunRelays&) = delete;

    // The result panel opens (once per run) and its closing ends the run on a later frame.
    void ShowResult();
    bool IsResultShown() const { return _resultShown; }
    // Relays still waiting for their frame.
    bool IsPending() const { return _pending > 0; }

    bool OnEnterDungeon(const EventArgs& args);
    bool OnEnterTasksDungeon(const EventArgs& args);
    bool OnSwitchSceneInDungeon(const EventArgs& args);
    bool OnEnterHome(const EventArgs& args);
    bool OnGameOver(const EventArgs& args);
    bool OnExitLevel(const EventArgs& args);

private:
    void Later(std::string_view event, EventArgsPtr args);
    eng::Task Relay(std::string event, EventArgsPtr args);

    int _pending = 0;
    bool _resultShown = false;
};

}  // namespace cq
