// One room of a home floor, in one of three states read from the account: locked (with its unlock
// button once it may be bought), clearing (a countdown from the account's moment), finished (holding an
// artifact or the add-artifact button). Rooms of a floor are bought strictly in order, each after the one
// before it has been cleared.
#pragma once

#include <optional>
#include <string>

#include "game/frame/BehaviourEx.h"
#include "game/frame/BusListeners.h"
#include "game/frame/EventArgs.h"
#include "game/frame/Timer.h"

namespace cq {

class Account4;

class HomeCellController final : public BehaviourEx {
public:
    enum class State { Locked, Clearing, Finished };

    void Init(ElementPool* pool) override;
    void Release() override;
    void LocalUpdate(float deltaTime) override;

    // Shows the room as the account has it.
    void SetCellInfo(int floor, int cell, Account4* account);
    // The room is clear: the timer goes, the artifact placed here (or the add button) shows, and
    // CellCompleted is raised.
    void CleanComplete();

    // ---- the room's buttons ----
    // Buys the room (or opens the shop when coins are short) and starts its clearing.
    void UnlockCell();
    // Opens the artifact picker for this room.
    void SelectArtifact();
    void OpenSpeedupDialog();
    // Advances the running clearing timer.
    void Speedup(float seconds);

    int Floor() const { return _floor; }
    int CellIndex() const { return _cell; }
    State GetState() const { return _state; }
    bool CleanButtonShown() const { return _cleanButtonShown; }
    // The room's price, red on screen when the coins do not reach it.
    int CleanCost() const { return _cleanCost; }
    bool CleanAffordable() const { return _cleanAffordable; }
    // Whole seconds left of the clearing; 0 when not clearing.
    int TimeLeft() const;
    float Progress() const;
    std::string TimeText() const;
    // Key of the artifact shown in the room; empty for none.
    const std::string& ArtifactKey() const { return _artifact; }

    // ---- bus handlers ----
    bool OnCellCompleted(const EventArgs& args);
    bool OnPlayerCoinChanged(const EventArgs& args);
    bool OnTutorialPlaceItem(const EventArgs& args);
    bool OnTutorialCleanupRoom(const EventArgs& args);
    // The progression has opened the room or moved its clearing's end: the room follows the account.
    bool OnRoomChanged(const EventArgs& args);
    bool OnSpeedupRoom(const EventArgs& args);

private:
    void ShowState(State state);
    void UpdateCost();
    void ListenForPrevious(bool listen);

    int _floor = -1;
    int _cell = -1;
    Account4* _account = nullptr;
    std::optional<Timer> _cleanTimer;
    float _cleanTime = 0;
    State _state = State::Locked;
    bool _cleanButtonShown = false;
    int _cleanCost = 0;
    bool _cleanAffordable = false;
    BusListeners _listeners;
    BusListeners _previousListener;  // the room before this one, while this one waits for it
    std::string _artifact;
};

}  // namespace cq
