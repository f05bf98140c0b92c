// The relays a screen would otherwise make around a run, in one place, for a game played without one:
// the loading curtain turns EnterDungeon, EnterTasksDungeon, SwitchSceneInDungeon and EnterHome into
// LoadDungeon, LoadTaskDungeon, LoadSceneInDungeon and LoadHome; the result panel turns GameOver (or
// the player leaving) into ExitLevel. Each relay is raised on a later frame, as the curtain and the
// panel would raise it once their animations end; the home's LoadHome saves the account. On screen the
// result panel is real, so GameOver only marks the run as ending and the panel's closing raises ExitLevel;
// and once the loading curtain is up it makes the scene relays, so a request only counts as pending
// until its load event comes.
#pragma once

#include <memory>
#include <string>

#include "engine/task/Task.h"
#include "game/frame/EventArgs.h"

namespace cq {

class RunRelays final {
public:
    // `relayGameOver`: whether GameOver is followed by ExitLevel (no result panel on screen);
    // `relayScenes`: whether the scene requests are always relayed here (headless), or only while no
    // loading curtain is up.
    explicit RunRelays(bool relayGameOver = true, bool relayScenes = true);
    ~RunRelays();
    RunRelays(const RunRelays&) = delete;
    RunRelays& operator=(const RunRelays&) = delete;

    // The loading curtain of a game on screen says when it is up (it then relays the scene requests).
    static void SetCurtainUp(bool up) { _curtainUp = up; }
    static bool CurtainUp() { return _curtainUp; }

    // Registers on the bus now up unless already on it.
    void Follow();

    // The result panel opens (once per run) and, headless, its closing ends the run on a later frame.
    void ShowResult();
    bool IsResultShown() const { return _resultShown; }
    // Shows `panel` once the home has come up after this run (a message about how the run ended).
    void ShowAfterHome(std::string panel) { _afterHome = std::move(panel); }
    // Relays still waiting for their frame, or scene requests still waiting for their load event.
    bool IsPending() const { return _pending > 0 || _awaitingLoad > 0; }

    bool OnEnterDungeon(const EventArgs& args);
    bool OnEnterTasksDungeon(const EventArgs& args);
    bool OnSwitchSceneInDungeon(const EventArgs& args);
    bool OnEnterHome(const EventArgs& args);
    bool OnGameOver(const EventArgs& args);
    bool OnExitLevel(const EventArgs& args);
    bool OnLoad(const EventArgs& args);
    bool OnLoadHome(const EventArgs& args);

private:
    void Request(std::string_view load, const EventArgs& args);
    void Later(std::string_view event, EventArgsPtr args);
    eng::Task Relay(std::string event, EventArgsPtr args);

    void Unregister();

    static inline bool _curtainUp = false;
    bool _relayGameOver;
    bool _relayScenes;
    int _busId = -1;  // the bus registered on (buses are behaviours with process-unique ids)
    int _pending = 0;
    int _awaitingLoad = 0;
    bool _resultShown = false;
    std::string _afterHome;
};

}  // namespace cq
