// Writing and reading both levels of the save file (the outer level with the writing program's version
// and the inner account stream) for a well-advanced account: several floors with open rooms, shards,
// placed artifacts, recipes, sets, checkpoints and tasks. The write stamps the account and makes both
// levels in a caller's buffer; the read takes the buffer back to the newest account's objects.
// For the .NET formatter's figures on the same save, set CQ_BENCH_SAVE_FILE to a path to get the save
// there and run the test peer on it: `mono CragmoorQuest.exe time 2000 PATH`.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>

#include "game/save/AccountIOHandler.h"

namespace {

std::shared_ptr<cq::Account4> RichAccount() {
    auto a = cq::Account4::Create();
    for (int f = 1; f < 8; ++f) {
        a->AddFloor(3600 * f);
        for (int c = 1; c < 6; c += 2) (*a->buildInfos)[static_cast<std::size_t>(f)]->UnlockCell(c, 600 * c);
    }
    for (int s = 2; s <= 12; ++s) a->AddShard("shard" + std::to_string(s), s * 3);
    for (int i = 1; i <= 24; ++i) a->AddArtifactByShard("artifact" + std::to_string(i), i % 7 + 1);
    for (int i = 0; i < 12; ++i) a->SetArtifact("artifact" + std::to_string(i + 1), i / 6, i % 6);
    for (int r = 1; r <= 15; ++r)
        for (int l = 0; l < r % 4 + 1; ++l) a->UpgradeRecipe("recipe" + std::to_string(r));
    for (const char* set : {"set_knight", "set_mage", "set_rogue"}) a->UnlockedArtifactSet()->push_back(set);
    a->SetCurrentHeroOfArtifactSet("set_mage");
    for (int c = 5; c <= 40; c += 5) a->Checkpoints()->push_back("cp_" + std::to_string(c));
    a->SetCompToolLevel(4);
    for (int t = 0; t < 3; ++t)
        a->TaskList()->push_back(std::make_shared<cq::TaskStruct>("task" + std::to_string(t), "tasklevel" + std::to_string(t), t + 1, t == 0));
    a->SetTaskUpdateTime(cq::SerializableTime::FromNow(86400));
    a->bestFloors = 31;
    a->bestKills = 412;
    a->bestRooms = 977;
    a->bestCoins = 5210;
    a->completedTutorial = "tutorial_home_3";
    return a;
}

void BM_SaveWrite(benchmark::State& state) {
    auto account = RichAccount();
    std::string buffer(256 * 1024, '\0');
    if (cq::AccountIOHandler::SerializeToMemory(*account, buffer) == 0) {
        state.SkipWithError("the account could not be written");
        return;
    }
    for (auto _ : state) {
        std::int64_t length = cq::AccountIOHandler::SerializeToMemory(*account, buffer);
        benchmark::DoNotOptimize(length);
    }
    std::int64_t length = cq::AccountIOHandler::SerializeToMemory(*account, buffer);
    state.counters["bytes"] = static_cast<double>(length);
    if (const char* path = std::getenv("CQ_BENCH_SAVE_FILE"))
        std::ofstream(path, std::ios::binary).write(buffer.data(), static_cast<std::streamsize>(length));
}
BENCHMARK(BM_SaveWrite);

void BM_SaveRead(benchmark::State& state) {
    auto account = RichAccount();
    std::string buffer(256 * 1024, '\0');
    int length = static_cast<int>(cq::AccountIOHandler::SerializeToMemory(*account, buffer));
    if (!cq::AccountIOHandler::DeserializeFromMemory(buffer, length)) {
        state.SkipWithError("the account could not be read back");
        return;
    }
    for (auto _ : state) {
        auto back = cq::AccountIOHandler::DeserializeFromMemory(buffer, length);
        benchmark::DoNotOptimize(back);
    }
}
BENCHMARK(BM_SaveRead);

}  // namespace

BENCHMARK_MAIN();
