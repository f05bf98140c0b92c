// The cost of one battle round: a tap on a monster's cell, the round task through its five phases with
// every skill's wait taken by the fixed clock, until the round has ended. The hero of a real run (his
// character, pack and equipment from the shipped tables) fights a cave bat (an ambush at round start, a
// bite and a drain when it attacks); both carry battle buffs that are refreshed and aged every round.
// The run is a real one (archives packed from the content folder, the first world's first floor); the
// bat stands on a cell off the floor's grid.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/Commands.h"

#include "engine/core/Console.h"
#include "engine/core/Random.h"
#include "game/battle/BattleComponents.h"
#include "game/battle/BattleManager.h"
#include "game/battle/EnemyUnit.h"
#include "game/battle/PlayerUnit.h"
#include "game/data/DataManager.h"
#include "game/dungeon/LevelManager.h"
#include "game/frame/EventNames.h"
#include "game/frame/GameEventDispatcher.h"
#include "game/frame/GameManager.h"
#include "support/RunWorld.h"

namespace {

namespace fs = std::filesystem;

constexpr float kHp = 1.0e6f;  // both sides: far from death, and exact in a float

struct Fight {
    cq::BattleManager* battle = nullptr;
    cq::PlayerUnit* hero = nullptr;
    cq::EnemyUnit* bat = nullptr;
    fs::path dir;
    int heroBuffs[2] = {-1, -1};
    int batBuffs[2] = {-1, -1};
};

constexpr float kDt = 1.0f / 60;

// The archives of the content folder, packed once per process and removed at its end.
struct Packed {
    fs::path dir = fs::temp_directory_path() / ("cq_bench_battle_" + std::to_string(::getpid()));
    bool ok = cqapp::RunPack({"--content", cqtest::ContentDir().string(), "--out",
                              (dir / "assetbundles").string()}) == 0;
    ~Packed() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

bool Start(Fight& f) {
    eng::Console::SetMuted(true);
    static const Packed packed;
    if (!packed.ok) return false;
    f.dir = packed.dir / "run";
    const fs::path content = cqtest::ContentDir();
    cqtest::PointFolders(f.dir, packed.dir / "assetbundles");
    cqtest::RegisterRunComponents();
    cq::RegisterBattleComponents();
    auto managers = cqtest::RunManagers();
    managers.push_back({"Battle", "BattleManager", "_battleManager"});
    if (!cqtest::OpenBaseScene("bench_battle", cqtest::BaseScene(managers), kDt).empty()) return false;
    cq::GameManager* gm = cq::GameManager::Instance();
    cq::DataManager* data = cq::DataManager::Instance();
    cq::AssetBundles* bundles = cq::AssetBundles::Instance();
    if (!gm || !data || !bundles || !gm->LevelManager() || !gm->BattleManager()) return false;

    // The shipped groups draw among several monsters; one of the bat alone, after the shipped ones, before
    // the run holds any record.
    nlohmann::json groups = nlohmann::json::parse(std::ifstream(content / "tables" / "MonsterGroupList.json"), nullptr, false);
    if (!groups.is_array()) return false;
    groups.push_back({{"key", "mg_bench_bat"}, {"monster", {{{"key", "mon_cave_bat"}, {"val", 1}}}}});
    cq::ContentReport report;
    data->LoadTable("MonsterGroupList", groups.dump(), "MonsterGroupList.json", report);
    if (!report.Faults().empty()) return false;

    if (!cqtest::LoadArchives({"layouts", "rooms", "galleries_tiles"}, kDt, 4000).empty()) return false;

    eng::Random::Seed(7);
    if (!cqtest::EnterRun(data->GetId<cq::LevelInfo>("w1_galleries"), 0, 0, kDt, 4000)) return false;

    f.battle = gm->BattleManager();
    f.hero = gm->LevelManager()->BattleUnit();
    if (!f.hero) return false;
    // Off the floor's grid: the bat blocks nothing and its death would explore nothing.
    f.battle->BeforeTileFlipped(cq::EventArgs3Int(0, 40, 40));
    const cq::EventArgs1Str group("mg_bench_bat");
    if (!cq::GameAction::Instance().RunAction("EnterBattle", &group, nullptr)) return false;
    f.bat = f.battle->Enemies().back().get();
    f.heroBuffs[0] = data->GetId<cq::BattleBuffInfo>("bb_leech");
    f.heroBuffs[1] = data->GetId<cq::BattleBuffInfo>("bb_atk_up");
    f.batBuffs[0] = data->GetId<cq::BattleBuffInfo>("bb_bleed");
    f.batBuffs[1] = data->GetId<cq::BattleBuffInfo>("bb_def_down");
    f.hero->Character().SetSourceBy(cq::AttributeType::HP, kHp);
    return true;
}

void Stop(Fight& f) {
    cqtest::CloseRunWorld();
    std::error_code ec;
    fs::remove_all(f.dir, ec);
}

void Round(benchmark::State& state, float dt) {
    Fight f;
    if (!Start(f)) {
        state.SkipWithError("the run or the monster could not be set up");
        Stop(f);
        return;
    }
    const cq::EventArgs3Int tap(f.bat->X(), f.bat->Y(), 1);
    cq::EventDispatcher* bus = cq::GameEventDispatcher::Instance();
    int64_t frames = 0;
    for (auto _ : state) {
        f.hero->Character().Set(cq::AttributeType::HP, static_cast<int>(kHp));
        f.bat->Character().Set(cq::AttributeType::HP, static_cast<int>(kHp));
        for (int id : f.heroBuffs) f.hero->AddBattleBuff(id);
        for (int id : f.batBuffs) f.bat->AddBattleBuff(id);
        bus->Call(cq::EventNames::ClickCard, tap);
        while (f.battle->CurrentStep() != cq::BattleManager::BattleStep::None) {
            eng::Engine::Step(dt);
            ++frames;
        }
    }
    state.counters["frames/round"] = benchmark::Counter(static_cast<double>(frames) / static_cast<double>(state.iterations()));
    Stop(f);
}

// Each wait is over by the next frame: the cost of the round's own work.
void BM_BattleRound(benchmark::State& state) { Round(state, 1.0f); }
BENCHMARK(BM_BattleRound);

// At the game's frame rate: the round spread over its real length, idle frames included.
void BM_BattleRoundAt60fps(benchmark::State& state) { Round(state, 1.0f / 60); }
BENCHMARK(BM_BattleRoundAt60fps);

}  // namespace

BENCHMARK_MAIN();
