// The data layer's start-up: reading the shipped tables and building every runtime record.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/core/Console.h"
#include "game/data/DataManager.h"

namespace {

const std::filesystem::path kTables = std::filesystem::path(CQ_SOURCE_DIR) / "content" / "tables";

std::map<std::string, std::string> ReadTexts() {
    std::map<std::string, std::string> texts;
    for (const auto& name : cq::DataManager::TableNames()) {
        std::ifstream in(kTables / (name + ".json"), std::ios::binary);
        std::ostringstream ss;
        ss << in.rdbuf();
        texts[name] = ss.str();
    }
    return texts;
}

// From the files on disk to a data layer whose every record is built: the whole start-up cost.
void BM_LoadFolderAndBuildAll(benchmark::State& state) {
    eng::Console::SetMuted(true);
    int rows = 0;
    for (auto _ : state) {
        cq::ContentReport report;
        cq::DataManager data;
        data.LoadFolder(kTables, report);
        data.AttachTables();
        rows = data.BuildAllRecords();
        if (!report.Empty()) state.SkipWithError("the shipped tables have faults");
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_LoadFolderAndBuildAll)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// Parsing and reading rows only (the road the packed archive takes: table texts already in memory).
void BM_LoadTexts(benchmark::State& state) {
    eng::Console::SetMuted(true);
    const auto texts = ReadTexts();
    for (auto _ : state) {
        cq::ContentReport report;
        cq::DataManager data;
        for (const auto& [name, text] : texts) data.LoadTable(name, text, name + ".json", report);
        data.AttachTables();
        benchmark::DoNotOptimize(data.RecipeCount());
    }
}
BENCHMARK(BM_LoadTexts)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// Building every runtime record of already loaded tables (rebuilt after each detach).
void BM_BuildAllRecords(benchmark::State& state) {
    eng::Console::SetMuted(true);
    cq::ContentReport report;
    cq::DataManager data;
    data.LoadFolder(kTables, report);
    for (auto _ : state) {
        data.AttachTables();
        benchmark::DoNotOptimize(data.BuildAllRecords());
        data.DetachTables();
    }
}
BENCHMARK(BM_BuildAllRecords)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

}  // namespace

BENCHMARK_MAIN();
