/*
 * Mirrors one room of the account as a small state machine. SetCellInfo reads the account and
 * picks the state; while the room is clearing, each update advances a countdown that ends in
 * CleanComplete. The event raised there lets the next room on the floor offer its button. A
 * purchase goes out as a bus event, and the room rereads the account when that event reaches its
 * own handler.
 */
#include "game/home/HomeCellController.h"

#include <algorithm>
#include <cmath>

#include "game/data/DataManager.h"
#include "game/frame/EventNames.h"
#include "game/frame/GameEventDispatcher.h"
#include "game/frame/Log.h"
#include "game/home/HomeClock.h"
#include "game/home/HomeDataCheck.h"
#include "game/home/HomeScreens.h"
#include "game/save/Account.h"

namespace cq {

namespace {

constexpr int kPriority = 200;
// After the progression's handlers (200) have changed the account.
constexpr int kAfterProgress = 300;

EventDispatcher* Bus() { return GameEventDispatcher::Instance(); }

const LayerInfo* Layer(int floor) {
    const DataManager* data = DataManager::Instance();
    return data ? data->GetData<LayerInfo>(floor) : nullptr;
}

struct HandlerEntry {
    std::string_view event;
    bool (HomeCellController::*method)(const EventArgs&);
    int priority;
};
const HandlerEntry kHandlers[] = {
    {EventNames::PlayerCoinChanged, &HomeCellController::OnPlayerCoinChanged, kPriority},
    {EventNames::TutorialPlaceItem, &HomeCellController::OnTutorialPlaceItem, kPriority},
    {EventNames::TutorialCleanupRoom, &HomeCellController::OnTutorialCleanupRoom, kPriority},
    {EventNames::UnlockCell, &HomeCellController::OnRoomChanged, kAfterProgress},
    {EventNames::SpeedupRoom, &HomeCellController::OnSpeedupRoom, kAfterProgress},
};

}  // namespace

void HomeCellController::Init(ElementPool* pool) {
    BehaviourEx::Init(pool);
    // A second Init without a Release adds nothing, so no handler is registered twice.
    if (_listeners.Empty())
        for (const HandlerEntry& h : kHandlers) _listeners.Add(h.event, EventHandler(this, h.method), h.priority);
}

void HomeCellController::Release() {
    _listeners.Clear();
    _previousListener.Clear();
    _cleanTimer.reset();
    BehaviourEx::Release();
}

void HomeCellController::SetCellInfo(int floor, int cell, Account4* account) {
    _floor = floor;
    _cell = cell;
    _account = account;
    if (!account) return;
    const LayerInfo* layer = Layer(floor);
    int stored = -1;
    const bool opened = account->CellUnlocked(floor, cell, stored);
    _cleanTimer.reset();
    if (!opened) {
        ShowState(State::Locked);
        // Room 0 has no room before it, so its button depends on the floor being the newest: with
        // 3 floors, floor 2. A later room asks the account about the one before it and, if the
        // answer is no, waits for that room's CellCompleted.
        const bool first = cell == 0 && floor == account->FloorCount() - 1;
        _cleanButtonShown = first || (cell > 0 && account->CellUnlocked(floor, cell - 1));
        ListenForPrevious(!_cleanButtonShown);
        UpdateCost();
        return;
    }
    ListenForPrevious(false);
    _cleanButtonShown = false;
    const int duration = layer ? layer->gridTime : 0;
    // The clock may have been set back since the account was read.
    if (layer)
        ClampHomeTimer((*(*account->buildInfos)[static_cast<std::size_t>(floor)]->cells)[static_cast<std::size_t>(cell)]->timeToComplete,
                       duration, "buildInfos[" + std::to_string(floor) + "].cells[" + std::to_string(cell) + "]");
    // Asked again because the clamp may just have moved the stored end.
    int left = -1;
    account->CellUnlocked(floor, cell, left);
    // A room whose time is already over finishes here, so CellCompleted is also raised when a
    // finished room is merely shown again, not only when a countdown runs out.
    if (left <= 0) {
        CleanComplete();
        return;
    }
    ShowState(State::Clearing);
    // Progress is measured against the whole duration, while the timer holds only what is left:
    // with 600 s in all and 150 s left, it starts at 1 - 150/600 = 0.75.
    _cleanTime = static_cast<float>(duration);
    _cleanTimer.emplace(static_cast<float>(left));
}

void HomeCellController::CleanComplete() {
    _cleanTimer.reset();
    ShowState(State::Finished);
    _artifact.clear();
    if (_account && _account->artifacts)
        for (const auto& record : *_account->artifacts)
            if (record && record->artifact && record->floor == _floor && record->cell == _cell) {
                _artifact = record->artifact->key;
                break;
            }
    // Raised last, so a handler that looks at this room finds it finished and its artifact set.
    if (auto* bus = Bus()) bus->Call(EventNames::CellCompleted, EventArgs2Int(_floor, _cell));
}

void HomeCellController::LocalUpdate(float deltaTime) {
    if (!_cleanTimer) return;
    _cleanTimer->Update(deltaTime);
    // The timer has no callback; its end is polled after Update has returned, so CleanComplete can
    // destroy it.
    if (_cleanTimer->IsStop()) CleanComplete();
}

// Takes the same path as a frame, so a long enough jump finishes the room at once. The end stored
// in the account is not moved here.
void HomeCellController::Speedup(float seconds) { LocalUpdate(seconds); }

void HomeCellController::UnlockCell() {
    const LayerInfo* layer = Layer(_floor);
    if (!_account || !layer) {
        Log::Error("can not get layer info of {0}", _floor);
        return;
    }
    if (_account->coin < layer->gridCost) {
        if (HomeScreens* screens = HomeScreens::Current()) screens->OpenDisplayUI("dialog_to_shop");
        return;
    }
    // The room follows from the account once the progression has opened it (OnRoomChanged).
    if (auto* bus = Bus()) bus->Call(EventNames::UnlockCell, EventArgs2Int(_floor, _cell));
    // Checked straight after the event, which relies on the bus running its handlers within Call.
    int left = -1;
    if (_account->CellUnlocked(_floor, _cell, left) && left < 0)
        Log::Error("Cell is unlocked, but time remaining is {0}", left);
}

void HomeCellController::SelectArtifact() {
    if (HomeScreens* screens = HomeScreens::Current())
        screens->OpenArtifactList(_floor, _cell);
    else
        Log::Info("no screen shows the artifacts for room {1} of floor {0}", _floor, _cell);
}

void HomeCellController::OpenSpeedupDialog() { HomeScreens::RequestSpeedup(_floor, _cell); }

void HomeCellController::ShowState(State state) { _state = state; }

void HomeCellController::UpdateCost() {
    const LayerInfo* layer = Layer(_floor);
    if (!layer) {
        Log::Error("can not get layer info of {0}", _floor);
        // Without a layer row the price reads 0 but not affordable, so the room never looks free.
        _cleanCost = 0;
        _cleanAffordable = false;
        return;
    }
    _cleanCost = layer->gridCost;
    _cleanAffordable = _account && _account->coin >= layer->gridCost;
}

void HomeCellController::ListenForPrevious(bool listen) {
    if (!listen)
        _previousListener.Clear();
    else if (_previousListener.Empty())
        _previousListener.Add(EventNames::CellCompleted, EventHandler::Bind<&HomeCellController::OnCellCompleted>(this), kPriority);
}

bool HomeCellController::OnCellCompleted(const EventArgs& args) {
    if (args.Int(0) != _floor || args.Int(1) != _cell - 1) return false;
    UpdateCost();
    // The listener stays registered until SetCellInfo or Release drops it, so a finished room must
    // be kept from getting its button back.
    if (_state != State::Finished) _cleanButtonShown = true;
    return true;
}

bool HomeCellController::OnPlayerCoinChanged(const EventArgs&) {
    if (_state == State::Locked) UpdateCost();
    return false;
}

bool HomeCellController::OnTutorialPlaceItem(const EventArgs&) {
    if (_floor != 0 || _cell != 0) return false;
    SelectArtifact();
    return true;
}

bool HomeCellController::OnTutorialCleanupRoom(const EventArgs&) {
    // This step buys the second room of the first floor, through the same coin check as the
    // button.
    if (_floor != 0 || _cell != 1) return false;
    UnlockCell();
    return true;
}

bool HomeCellController::OnRoomChanged(const EventArgs& args) {
    if (args.Int(0) == _floor && args.Int(1) == _cell) SetCellInfo(_floor, _cell, _account);
    return false;
}

bool HomeCellController::OnSpeedupRoom(const EventArgs& args) {
    // Without a running countdown the event is ignored; rereading a finished room would raise
    // CellCompleted again. Floor and cell are the second and third arguments here.
    if (args.Int(1) == _floor && args.Int(2) == _cell && _cleanTimer) SetCellInfo(_floor, _cell, _account);
    return false;
}

int HomeCellController::TimeLeft() const {
    // A part of a second still to go counts as a second: "00:00:00" only once it is done.
    return _cleanTimer ? static_cast<int>(std::ceil(std::max(0.0f, _cleanTimer->CountDown()) - 1e-3f)) : 0;
}

float HomeCellController::Progress() const {
    if (!_cleanTimer) return _state == State::Finished ? 1.0f : 0.0f;
    // A zero duration reads as full instead of dividing by zero.
    return _cleanTime > 0 ? std::clamp(1.0f - _cleanTimer->CountDown() / _cleanTime, 0.0f, 1.0f) : 1.0f;
}

std::string HomeCellController::TimeText() const { return HomeClock::Text(TimeLeft()); }

}  // namespace cq
