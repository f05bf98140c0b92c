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

constexpr Route kRoutes[] = {
    {EventNames::EnterDungeon, &RunRelays::OnEnterDungeon},
    {EventNames::EnterTasksDungeon, &RunRelays::OnEnterTasksDungeon},
    {EventNames::SwitchSceneInDungeon, &RunRelays::OnSwitchSceneInDungeon},
    {EventNames::EnterHome, &RunRelays::OnEnterHome},
    {EventNames::GameOver, &RunRelays::OnGameOver},
    {EventNames::ExitLevel, &RunRelays::OnExitLevel},
};

}  // namespace

RunRelays::RunRelays(bool relayGameOver) : _relayGameOver(relayGameOver) { Follow(); }

RunRelays::~RunRelays() {
    eng::Tasks::StopOwner(this);
    Unregister();
}

void RunRelays::Follow() {
    EventDispatcher* bus = Bus();
    if (!bus || bus->ID() == _busId) return;
    // A new bus means the game restarted: nothing of the old one's run is waiting any more.
    eng::Tasks::StopOwner(this);
    _pending = 0;
    _resultShown = false;
    _busId = bus->ID();
    for (const Route& r : kRoutes) bus->Register(r.event, EventHandler(this, r.method), kPriority);
}

void RunRelays::Unregister() {
    EventDispatcher* bus = Bus();
    if (!bus || bus->ID() != _busId) return;
    for (const Route& r : kRoutes) bus->Unregister(r.event, EventHandler(this, r.method));
    _busId = -1;
}

void RunRelays::Later(std::string_view event, EventArgsPtr args) {
    ++_pending;
    eng::Tasks::Start(Relay(std::string(event), std::move(args)), this);
}

eng::Task RunRelays::Relay(std::string event, EventArgsPtr args) {
    co_await eng::NextFrame();
    --_pending;
    if (auto* bus = Bus()) bus->Call(event, *args);
    // After the home's own panels, so the message stays on top of them.
    if (event == EventNames::LoadHome && !_afterHome.empty()) DungeonServices::DisplayUI(std::exchange(_afterHome, {}));
}

bool RunRelays::OnEnterDungeon(const EventArgs& args) {
    Later(EventNames::LoadDungeon, std::make_shared<const EventArgs3Int>(args.Int(0), args.Int(1), args.Int(2)));
    return false;
}

bool RunRelays::OnEnterTasksDungeon(const EventArgs& args) {
    Later(EventNames::LoadTaskDungeon, std::make_shared<const EventArgs3Int>(args.Int(0), args.Int(1), args.Int(2)));
    return false;
}

bool RunRelays::OnSwitchSceneInDungeon(const EventArgs& args) {
    Later(EventNames::LoadSceneInDungeon, std::make_shared<const EventArgs1Str>(args.Str(0)));
    return false;
}

bool RunRelays::OnEnterHome(const EventArgs& args) {
    Later(EventNames::LoadHome, std::make_shared<const EventArgs1Int>(args.Int(0)));
    return false;
}

bool RunRelays::OnGameOver(const EventArgs&) {
    ShowResult();
    return false;
}

bool RunRelays::OnExitLevel(const EventArgs&) {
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
