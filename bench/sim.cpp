// Whole runs of the shipped content played by the sim bot on one core: the world comes up once, then
// each iteration is one run from its start command to the account saved at home. Counters give runs
// per second, and the commands and frames a run takes.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/SimWorld.h"
#include "engine/core/Console.h"
#include "game/command/RunSeeds.h"

namespace {

void BM_SimRun(benchmark::State& state) {
    eng::Console::SetMuted(true);
    // In shared memory when there is one, as sim keeps its folders: the account saves stay off the disk.
    std::error_code ec;
    const std::filesystem::path root =
        std::filesystem::is_directory("/dev/shm", ec) ? std::filesystem::path("/dev/shm") : std::filesystem::temp_directory_path();
    const std::filesystem::path scratch = root / "cragmoor-bench-sim";
    std::filesystem::create_directories(scratch);
    cqapp::SimSetup setup;
    setup.contentDir = std::string(CQ_SOURCE_DIR) + "/content";
    const char* assets = std::getenv("CRAGMOOR_ASSETS_DIR");
    setup.assetsDir = assets ? assets : std::string(CQ_BINARY_DIR) + "/assetbundles";
    setup.scratchDir = scratch.string();
    cqapp::SimWorld world;
    std::string error;
    bool usage = false;
    if (!world.Open(setup, error, usage)) {
        state.SkipWithError(error.c_str());
        return;
    }
    long long commands = 0;
    int run = 0;
    for (auto _ : state) {
        const auto report = world.PlayBot(run, cq::RunSeeds::RunSeed(1, static_cast<std::uint64_t>(run)), nullptr);
        commands += report.value("commands", 0);
        ++run;
    }
    state.counters["runs/s"] = benchmark::Counter(static_cast<double>(run), benchmark::Counter::kIsRate);
    state.counters["commands/run"] = static_cast<double>(commands) / std::max(1, run);
    state.counters["frames/run"] = static_cast<double>(world.Frames()) / std::max(1, run);
    std::filesystem::remove_all(scratch, ec);
}
BENCHMARK(BM_SimRun)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
