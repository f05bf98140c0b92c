// The busiest frame of the dungeon screen, as `play` draws it with the software renderer at 540x960: the
// whole game (scenes, interface, pools) over the build's archives, a run on the first world's 6x6 floor
// with every door open, a monster with its numbers in every third room and loot in every fifth, a notice
// rising in some room every frame, a door swinging open every sixth frame, and every widget of the screen
// animating (the HP and light bars counting, the coin chart and its pop-ups, an item flying into the pack
// and out, a buff notice); and the same screen standing still.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "CrowdedFloor.h"
#include "app/SimWorld.h"
#include "engine/core/Console.h"
#include "game/command/CommandSeam.h"
#include "game/data/DataManager.h"
#include "game/data/InventoryItemList.h"
#include "game/dungeon/LevelManager.h"
#include "game/dungeon/LootManager.h"
#include "game/dungeon/MapManager.h"
#include "game/frame/EventNames.h"
#include "game/frame/GameEventDispatcher.h"
#include "game/frame/GameManager.h"

namespace {

namespace fs = std::filesystem;

struct Scratch {
    fs::path dir = fs::temp_directory_path() / ("cq_bench_dungeon_frame_" + std::to_string(::getpid()));
    ~Scratch() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

cq::GameManager* Gm() { return cq::GameManager::Instance(); }

void Frames(benchmark::State& state, bool busy) {
    eng::Console::SetMuted(true);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    Scratch scratch;
    cqapp::SimSetup setup;
    setup.contentDir = (fs::path(CQ_SOURCE_DIR) / "content").string();
    setup.assetsDir = (fs::path(CQ_BINARY_DIR) / "assetbundles").string();
    setup.scratchDir = scratch.dir.string();
    setup.throughScreen = true;
    cqapp::SimWorld world;
    std::string error;
    bool usage = false;
    if (!world.Open(setup, error, usage)) {
        state.SkipWithError(("the game does not come up: " + error).c_str());
        return;
    }
    world.Seam().SetNextRunSeed(7);
    if (!world.Seam().Issue(cq::cmd::StartRun{0, 0, 0}).empty() || !world.Settle() || !world.Seam().InRun()) {
        state.SkipWithError("the run's floor does not come up");
        return;
    }
    cqbench::CrowdTheFloor();
    for (int i = 0; i < 120; ++i) world.StepFrame();  // doors open, loot settled, bars at rest
    cq::LevelManager* run = Gm()->LevelManager();
    cq::MapManager* map = Gm()->MapManager();
    cq::EventDispatcher* bus = cq::GameEventDispatcher::Instance();
    const int potion = cq::DataManager::Instance()->GetId<cq::InventoryItemInfo>("it_bread");
    int frame = 0;
    for (auto _ : state) {
        if (busy) {
            int n = 0;
            for (int y = 0; y < map->Grid().Rows(); ++y)
                for (int x = 0; x < 8; ++x) {
                    if (!map->Grid().Get(x, y)) continue;
                    if ((n++ + frame) % 30 == 0) bus->Call(cq::EventNames::TileNumberText, cq::EventArgs4Int(3, 12, x, y));
                }
            if (frame % 6 == 0)
                bus->Call(cq::EventNames::TileFlipped, cq::EventArgs3Int(0, map->CurrentTileX(), map->CurrentTileY()));
            switch (frame % 20) {
            case 0: run->ChangeHP(-3); break;
            case 5: run->ChangeLight(-1); break;
            case 10: run->ChangeCoin(7, false); break;
            case 12: run->AddItemToInventory(potion, 1); break;
            case 15: run->ChangeHP(3); break;
            case 17: run->ChangeLight(1); break;
            case 19: bus->Call(cq::EventNames::AddLevelBuff, cq::EventArgs2Int(0, 1 + frame % 3)); break;
            default: break;
            }
        }
        ++frame;
        world.StepFrame();
    }
}

void BM_DungeonFrameBusy(benchmark::State& state) { Frames(state, true); }
BENCHMARK(BM_DungeonFrameBusy)->Unit(benchmark::kMicrosecond)->Iterations(600);

void BM_DungeonFrameStill(benchmark::State& state) { Frames(state, false); }
BENCHMARK(BM_DungeonFrameStill)->Unit(benchmark::kMicrosecond)->Iterations(600);

}  // namespace

BENCHMARK_MAIN();
