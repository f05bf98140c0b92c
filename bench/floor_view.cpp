// The cost of the floor on screen per frame with the software renderer at 540x960: the first world's
// first floor of a real run (archives and icons packed from the content folder and the build) with every
// door open, a monster with its numbers in every third room, two kinds of loot in every fifth, a notice
// rising in every room and a door opening with its smoke every few frames; and the same floor standing
// still.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "CrowdedFloor.h"
#include "app/Commands.h"
#include "engine/core/Console.h"
#include "engine/core/Random.h"
#include "engine/render/Canvas.h"
#include "engine/scene/Engine.h"
#include "engine/sdl/SdlBackend.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/BattleComponents.h"
#include "game/data/DataManager.h"
#include "game/data/InventoryItemList.h"
#include "game/dungeon/LootManager.h"
#include "game/dungeon/MapManager.h"
#include "game/frame/EventNames.h"
#include "game/frame/GameEventDispatcher.h"
#include "game/frame/GameManager.h"
#include "game/tiles/FloorView.h"
#include "game/tiles/TilesComponents.h"
#include "support/RunWorld.h"

namespace {

namespace fs = std::filesystem;

constexpr float kDt = 1.0f / 60;

struct Packed {
    fs::path dir = fs::temp_directory_path() / ("cq_bench_floor_view_" + std::to_string(::getpid()));
    bool ok = cqapp::RunPack({"--content", cqtest::ContentDir().string(), "--icons",
                              (fs::path(CQ_BINARY_DIR) / "icons").string(), "--out", (dir / "assetbundles").string()}) == 0;
    ~Packed() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

bool Start() {
    eng::Console::SetMuted(true);
    static const Packed packed;
    if (!packed.ok) return false;
    cqtest::PointFolders(packed.dir / "run", packed.dir / "assetbundles");
    cqtest::RegisterRunComponents();
    cq::RegisterBattleComponents();
    cq::RegisterTilesComponents();
    auto managers = cqtest::RunManagers();
    managers.push_back({"Battle", "BattleManager", "_battleManager"});
    if (!cqtest::OpenBaseScene("bench_floor_view", cqtest::BaseScene(managers), kDt).empty()) return false;
    cq::DataManager* data = cq::DataManager::Instance();
    if (!cqtest::LoadArchives({"layouts", "rooms", "galleries_tiles", "events", "ui_items", "skills", "ui_floor", "loot"},
                              kDt, 4000).empty())
        return false;
    eng::RectTransform::SetScreenSize({540, 960});
    eng::Random::Seed(7);
    return cqtest::EnterRun(data->GetId<cq::LevelInfo>("w1_galleries"), 0, 0, kDt, 4000) && cq::FloorView::Current();
}

void Frames(benchmark::State& state, bool busy) {
    std::string error;
    eng::SdlBackendOptions options;
    options.headless = true;
    auto backend = eng::SdlBackend::Open(options, error);
    if (!backend || !Start()) {
        state.SkipWithError("the run, its floor or the software renderer could not be set up");
        cqtest::CloseRunWorld();
        return;
    }
    cqbench::CrowdTheFloor();
    cq::MapManager* map = cq::GameManager::Instance()->MapManager();
    cq::EventDispatcher* bus = cq::GameEventDispatcher::Instance();
    for (int i = 0; i < 60; ++i) eng::Engine::Step(kDt);  // the doors have opened, the loot has settled
    int frame = 0;
    for (auto _ : state) {
        if (busy) {
            // A notice in every room each second, a door swinging open with smoke every sixth frame.
            int n = 0;
            for (int y = 0; y < map->Grid().Rows(); ++y)
                for (int x = 0; x < 8; ++x) {
                    if (!map->Grid().Get(x, y)) continue;
                    if ((n++ + frame) % 60 == 0) bus->Call(cq::EventNames::TileNumberText, cq::EventArgs4Int(3, 12, x, y));
                }
            if (frame % 6 == 0) bus->Call(cq::EventNames::TileFlipped, cq::EventArgs3Int(0, map->CurrentTileX(), map->CurrentTileY()));
        }
        ++frame;
        eng::Engine::Step(kDt);
        eng::Canvas& canvas = backend->BeginFrame();
        canvas.Clear(eng::Color::Rgb(0x14110F));
        eng::Engine::Draw(canvas);
        backend->EndFrame();
    }
    state.counters["animating"] = cq::FloorView::Current()->Animating() ? 1 : 0;
    cqtest::CloseRunWorld();
}

void BM_FloorFrameBusy(benchmark::State& state) { Frames(state, true); }
BENCHMARK(BM_FloorFrameBusy)->Unit(benchmark::kMicrosecond);

void BM_FloorFrameStill(benchmark::State& state) { Frames(state, false); }
BENCHMARK(BM_FloorFrameStill)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
