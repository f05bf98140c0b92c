/*
 * Listens on the game's event bus and answers requests to change scene, and the end of a run, with
 * the event that follows them one frame later. A request passes through Request and then either
 * Later and Relay, which raise the load event here, or a counter that waits for the loading
 * curtain to raise it. Both ways count as pending until done. Follow ties the object to the
 * current bus and must be called again after the bus is replaced.
 */
#include "game/command/RunRelays.h"

#include <utility>

#include "game/dungeon/DungeonServices.h"
#include "game/frame/EventNames.h"
#include "game/frame/GameEventDispatcher.h"

namespace cq {

namespace {

// After every handler of the game's own (they run at 100 to 200), as a screen listening last would.
constexpr int kPriority = 900;

EventDispatcher* Bus() { return GameEventDispatcher::Instance(); }

struct Route {
    std::string_view event;
    bool (RunRelays::*method)(const EventArgs&);
};

// One table serves both Register and Unregister, so an event added here is also released.
constexpr Route kRoutes[] = {
    {EventNames::EnterDungeon, &RunRelays::OnEnterDungeon},
    {EventNames::EnterTasksDungeon, &RunRelays::OnEnterTasksDungeon},
    {EventNames::SwitchSceneInDungeon, &RunRelays::OnSwitchSceneInDungeon},
    {EventNames::EnterHome, &RunRelays::OnEnterHome},
    {EventNames::GameOver, &RunRelays::OnGameOver},
    {EventNames::ExitLevel, &RunRelays::OnExitLevel},
    {EventNames::LoadDungeon, &RunRelays::OnLoad},
    {EventNames::LoadTaskDungeon, &RunRelays::OnLoad},
    {EventNames::LoadSceneInDungeon, &RunRelays::OnLoad},
    {EventNames::LoadHome, &RunRelays::OnLoadHome},
};

}  // namespace

RunRelays::RunRelays(bool relayGameOver, bool relayScenes) : _relayGameOver(relayGameOver), _relayScenes(relayScenes) {
    Follow();
}

RunRelays::~RunRelays() {
    // Waiting relays hold this object, so they are stopped before it goes away.
    eng::Tasks::StopOwner(this);
    Unregister();
}

void RunRelays::Follow() {
    EventDispatcher* bus = Bus();
    if (!bus || bus->ID() == _busId) return;
    // A new bus means the game restarted: nothing of the old one's run is waiting any more.
    eng::Tasks::StopOwner(this);
    // A stopped relay never reaches its own decrement, so the count has to be cleared by hand or
    // IsPending would stay true.
    _pending = 0;
    _awaitingLoad = 0;
    _resultShown = false;
    _busId = bus->ID();
    for (const Route& r : kRoutes) bus->Register(r.event, EventHandler(this, r.method), kPriority);
}

void RunRelays::Unregister() {
    EventDispatcher* bus = Bus();
    // The handlers sit on the bus with the remembered id; a newer bus has none of them.
    if (!bus || bus->ID() != _busId) return;
    for (const Route& r : kRoutes) bus->Unregister(r.event, EventHandler(this, r.method));
    _busId = -1;
}

void RunRelays::Later(std::string_view event, EventArgsPtr args) {
    // Counted before the task starts, so IsPending is true from the moment of the request.
    ++_pending;
    eng::Tasks::Start(Relay(std::string(event), std::move(args)), this);
}

// Takes the name as a string of its own, because the coroutine outlives the call that started it.
eng::Task RunRelays::Relay(std::string event, EventArgsPtr args) {
    co_await eng::NextFrame();
    // Lowered before the event is raised, so handlers of that event no longer see this relay as
    // pending.
    --_pending;
    if (auto* bus = Bus()) bus->Call(event, *args);
}

void RunRelays::Request(std::string_view load, const EventArgs& args) {
    // The arguments are cloned since they are used a frame after the caller's event has ended.
    if (_relayScenes || !_curtainUp) Later(load, args.Clone());
    else ++_awaitingLoad;
}

bool RunRelays::OnEnterDungeon(const EventArgs& args) {
    Request(EventNames::LoadDungeon, args);
    return false;
}

bool RunRelays::OnEnterTasksDungeon(const EventArgs& args) {
    Request(EventNames::LoadTaskDungeon, args);
    return false;
}

bool RunRelays::OnSwitchSceneInDungeon(const EventArgs& args) {
    Request(EventNames::LoadSceneInDungeon, args);
    return false;
}

bool RunRelays::OnEnterHome(const EventArgs& args) {
    Request(EventNames::LoadHome, args);
    return false;
}

bool RunRelays::OnLoad(const EventArgs&) {
    // Load events raised by Relay arrive here as well without having been counted as awaited, so
    // the count must not drop below 0.
    if (_awaitingLoad > 0) --_awaitingLoad;
    return false;
}

bool RunRelays::OnLoadHome(const EventArgs& args) {
    OnLoad(args);
    // After the home's own panels, so the message stays on top of them.
    if (!_afterHome.empty()) DungeonServices::DisplayUI(std::exchange(_afterHome, {}));
    return false;
}

bool RunRelays::OnGameOver(const EventArgs&) {
    ShowResult();
    return false;
}

bool RunRelays::OnExitLevel(const EventArgs&) {
    // Lets the result panel open again in the next run.
    _resultShown = false;
    return false;
}

void RunRelays::ShowResult() {
    // Every blow that leaves the hero at 0 HP or below raises GameOver again; the panel opens once.
    if (_resultShown) return;
    _resultShown = true;
    if (_relayGameOver) Later(EventNames::ExitLevel, std::make_shared<const EventArgs>());
}

}  // namespace cq
