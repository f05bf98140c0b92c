// The cost of a floor: the grid of the largest shipped layout (lay_cross_6x6, 36 nodes, 32 random slots)
// built from its deck with every draw, and the same with its entrances opened on the bus.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Console.h"
#include "engine/core/Random.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "game/data/DataManager.h"
#include "game/dungeon/MapManager.h"
#include "game/dungeon/TileController.h"
#include "game/frame/GameEventDispatcher.h"
#include "game/rules/GameAction.h"

namespace {

// Sets up a small scene with an event bus, the shipped tables and a map manager, then times the
// map being built repeatedly from one deck and one set of layout nodes. Floor holds plain pointers
// it does not own, used only before Teardown. A missing deck or layout shows up as a null deck or
// empty nodes, which FloorBuild checks before its loop.
struct Floor {
    cq::MapManager* map = nullptr;
    const cq::DeckInfo* deck = nullptr;
    std::vector<cq::TileController*> nodes;
};

Floor MakeFloor() {
    eng::Console::SetMuted(true);
    // MakeFloor can run several times in one process, so the component is registered only when its
    // name is not yet known.
    if (!eng::ComponentRegistry::Has("TileController"))
        eng::ComponentRegistry::Register<cq::TileController>("TileController");
    eng::SceneManager::CreateScene("bench");
    eng::GameObject::Create("Events")->AddComponent<cq::GameEventDispatcher>();
    eng::GameObject* data = eng::GameObject::Create("Data");
    // The object is inactive while the component is added, so _tableFolder is already set when it
    // becomes active.
    data->SetActive(false);
    auto* dm = data->AddComponent<cq::DataManager>();
    dm->_tableFolder = std::string(CQ_SOURCE_DIR) + "/content/tables";
    data->SetActive(true);
    Floor f;
    f.map = eng::GameObject::Create("Map")->AddComponent<cq::MapManager>();
    f.deck = dm->GetData<cq::DeckInfo>(dm->GetId<cq::DeckInfo>("d_w1_start"));
    std::ifstream in(std::string(CQ_SOURCE_DIR) + "/content/layouts/lay_cross_6x6.json");
    std::stringstream text;
    text << in.rdbuf();
    std::vector<std::string> errors;
    auto layout = eng::Template::Parse(text.str(), "lay_cross_6x6.json", errors);
    if (layout) layout->Instantiate()->GetComponentsInChildren(f.nodes, true);
    return f;
}

void Teardown() {
    eng::Engine::Shutdown();
    cq::GameAction::Clear();
}

// One floor built from its deck per iteration; with `openEntrances`, its entrances turned face up too.
void FloorBuild(benchmark::State& state, bool openEntrances) {
    Floor f = MakeFloor();
    if (!f.deck || f.nodes.empty()) {
        state.SkipWithError("content missing");
        Teardown();
        return;
    }
    // Seeded once, before the loop: every run starts from the same draws, while later iterations
    // carry on along the random sequence.
    eng::Random::Seed(1);
    std::string fault;
    for (auto _ : state) {
        // Nothing resets the nodes between iterations, so this call must accept a map that is
        // already built and, with openEntrances, one whose entrances were flipped.
        bool ok = f.map->InitMapSizeFromNodes(f.nodes, *f.deck, fault);
        if (openEntrances) f.map->FlipEntrance();
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(f.map->ExploredTile());
    }
    Teardown();
}

void BM_FloorBuild(benchmark::State& state) { FloorBuild(state, false); }
BENCHMARK(BM_FloorBuild);

void BM_FloorBuildAndEntrances(benchmark::State& state) { FloorBuild(state, true); }
BENCHMARK(BM_FloorBuildAndEntrances);

}  // namespace

BENCHMARK_MAIN();
