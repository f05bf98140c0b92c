#include "app/RunStart.h"

#include "engine/scene/SceneManager.h"
#include "game/command/CommandSeam.h"
#include "game/data/DataManager.h"
#include "game/frame/EventNames.h"
#include "game/frame/GameEventDispatcher.h"
#include "game/ui/UIManager.h"

namespace cqapp {

namespace {

// The title takes taps once the start-up scene has made way for it and the interface is up.
bool TitleShown() {
    return cq::UIManager::Instance() && eng::SceneManager::GetSceneByName("title") && !eng::SceneManager::GetSceneByName("startup");
}

// Deeper than the first pass through every world; the last one repeats, so the walk always ends.
constexpr int kMostFloors = 1000;

}  // namespace

int WorldFirstFloor(cq::DataManager& data, int world) {
    if (world == 0) return 0;
    for (int floor = 0; floor < kMostFloors; ++floor) {
        const cq::IntIntPair at = data.GetLevelFromConfigName(floor);
        if (at.key < 0) break;
        if (at.key == world) return floor;
    }
    return 0;
}

RunStart::State RunStart::Poll(std::string& error) {
    if (_state != State::Waiting) return _state;
    cq::CommandSeam* seam = cq::CommandSeam::Screen();
    cq::DataManager* data = cq::DataManager::Instance();
    if (!seam || !data || !TitleShown()) return _state;
    const int world = _request.world.empty() ? 0 : data->GetId<cq::LevelInfo>(_request.world);
    const cq::LevelInfo* level = world >= 0 ? data->GetData<cq::LevelInfo>(world) : nullptr;
    if (!level) {
        error = _request.world.empty() ? "--run: the game has no world" : "--world: no world has the key '" + _request.world + "'";
        return _state = State::Failed;
    }
    if (_request.floor >= level->depth) {
        error = "--floor: world " + level->key + " has floors 0 to " + std::to_string(level->depth - 1);
        return _state = State::Failed;
    }
    const cq::cmd::StartRun start{world, _request.floor, WorldFirstFloor(*data, world) + _request.floor};
    // The account still loading, or a scene still changing: the next frame tries again.
    if (!seam->Refusal(start).empty()) return _state;
    // Through the home, as the title's button goes: its first load keeps the game scene under it, and
    // the run's scene then takes the home's place.
    if (!_homeEntered) {
        if (cq::EventDispatcher* bus = cq::GameEventDispatcher::Instance()) bus->Call(cq::EventNames::EnterHome, cq::EventArgs1Int(1));
        _homeEntered = true;
        return _request.homeOnly ? _state = State::Started : _state;
    }
    if (_request.seed) seam->SetNextRunSeed(*_request.seed);
    if (!seam->Issue(start).empty()) return _state;
    return _state = State::Started;
}

}  // namespace cqapp
