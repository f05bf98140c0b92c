/*
 * Counts a floor's construction down from the account and, once no time is left, fills the floor
 * with its cell controllers. ReadFloorInfo is the entry and must come first, since it stores the
 * floor number and account that the later steps use. With time left it starts the timer that
 * LocalUpdate runs down; otherwise it goes straight to BuildComplete, where the countdown ends
 * too.
 */
#include "game/home/HomeFloorController.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "game/data/DataManager.h"
#include "game/frame/EventNames.h"
#include "game/frame/GameEventDispatcher.h"
#include "game/frame/Log.h"
#include "game/home/HomeCellController.h"
#include "game/home/HomeClock.h"
#include "game/home/HomeDataCheck.h"
#include "game/home/HomeScreens.h"
#include "game/save/Account.h"

namespace cq {

namespace {

constexpr int kAfterProgress = 300;

const LayerInfo* Layer(int floor) {
    const DataManager* data = DataManager::Instance();
    return data ? data->GetData<LayerInfo>(floor) : nullptr;
}

}  // namespace

void HomeFloorController::Init(ElementPool* pool) {
    BehaviourEx::Init(pool);
    // Init may run again without a Release between; the check keeps the handler from being
    // registered twice.
    if (_listeners.Empty())
        _listeners.Add(EventNames::SpeedupBuilding, EventHandler::Bind<&HomeFloorController::OnSpeedupBuilding>(this), kAfterProgress);
}

void HomeFloorController::Release() {
    _listeners.Clear();
    _buildTimer.reset();
    BehaviourEx::Release();
}

void HomeFloorController::ReadFloorInfo(int floor, Account4* account) {
    _floor = floor;
    _account = account;
    if (!account) return;
    const LayerInfo* layer = Layer(floor);
    // Without a layer row the duration is 0 and the stored moment stays unclamped; a countdown
    // started then has a full bar.
    const int duration = layer ? layer->time : 0;
    // The clock may have been set back since the account was read.
    if (layer)
        ClampHomeTimer((*account->buildInfos)[static_cast<std::size_t>(floor)]->timeToComplete, duration,
                       "buildInfos[" + std::to_string(floor) + "]");
    const int left = std::max(0, account->FloorBuildTime(floor));
    // On a first read no timer exists, so BuildComplete raises no event. After a speed-up that
    // used up the time the old timer is still set, and the event goes out.
    if (left <= 0) {
        BuildComplete();
        return;
    }
    _buildTime = static_cast<float>(duration);
    _buildTimer.emplace(static_cast<float>(left));
}

void HomeFloorController::BuildComplete() {
    const bool wasBuilding = _buildTimer.has_value();
    _buildTimer.reset();
    for (int cell = 0; cell < kCells; ++cell) {
        HomeCellController*& c = cellControllers[static_cast<std::size_t>(cell)];
        // Cells made by an earlier call are kept and just read again.
        if (!c) {
            eng::GameObject* o = eng::GameObject::Create("Cell" + std::to_string(cell), Object());
            c = o->AddComponent<HomeCellController>();
        }
        c->SetCellInfo(_floor, cell, _account);
    }
    if (wasBuilding)
        if (auto* bus = GameEventDispatcher::Instance()) bus->Call(EventNames::FloorCompleted, EventArgs1Int(_floor));
}

void HomeFloorController::LocalUpdate(float deltaTime) {
    if (!_buildTimer) return;
    _buildTimer->Update(deltaTime);
    if (_buildTimer->IsStop()) BuildComplete();
}

void HomeFloorController::Speedup(float seconds) { LocalUpdate(seconds); }

void HomeFloorController::OpenSpeedupDialog() { HomeScreens::RequestSpeedup(_floor, -1); }

bool HomeFloorController::OnSpeedupBuilding(const EventArgs& args) {
    // The progression has moved the floor's moment (or refused); the countdown follows the account.
    if (args.Int(1) == _floor && _buildTimer) ReadFloorInfo(_floor, _account);
    return false;
}

// The small subtraction absorbs float residue: 12.0005 seconds left gives 12, while 12.3 gives 13.
int HomeFloorController::TimeLeft() const {
    // A part of a second still to go counts as a second: "00:00:00" only once it is done.
    return _buildTimer ? static_cast<int>(std::ceil(std::max(0.0f, _buildTimer->CountDown()) - 1e-3f)) : 0;
}

float HomeFloorController::Progress() const {
    if (!_buildTimer) return 1.0f;
    // With a duration of 300 and 75 left the result is 0.75.
    return _buildTime > 0 ? std::clamp(1.0f - _buildTimer->CountDown() / _buildTime, 0.0f, 1.0f) : 1.0f;
}

std::string HomeFloorController::TimeText() const { return HomeClock::Text(TimeLeft()); }

HomeCellController* HomeFloorController::Cell(int cell) const {
    return cell >= 0 && cell < kCells ? cellControllers[static_cast<std::size_t>(cell)] : nullptr;
}

}  // namespace cq
