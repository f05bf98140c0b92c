/*
 * Turns one game seed and a running index into a seed for each run.
 */
#include "game/command/RunSeeds.h"

#include "engine/core/Random.h"
#include "engine/platform/Clock.h"
#include "game/data/Group.h"

namespace cq {

void RunSeeds::SeedGame(std::uint64_t seed) {
    _gameSeed = seed;
    _runsDrawn = 0;
    // Folds the upper half into the lower, so both halves of the seed matter in 32 bits.
    eng::CosmeticRandom::Seed(static_cast<std::uint32_t>(seed ^ (seed >> 32)));
}

std::uint64_t RunSeeds::ClockSeed() { return static_cast<std::uint64_t>(eng::Clock::NowMilliseconds()); }

std::uint32_t RunSeeds::DrawRunSeed() { return RunSeed(_gameSeed, _runsDrawn++); }

std::uint32_t RunSeeds::RunSeed(std::uint64_t gameSeed, std::uint64_t index) {
    eng::RandomStream s;
    s.Seed(gameSeed);
    // Skipping straight to the index gives run 5 its seed without drawing those of runs 0 to 4.
    s.Skip(index);
    return static_cast<std::uint32_t>(s.Next() >> 32);
}

void RunSeeds::BeginRun(std::uint32_t runSeed) {
    eng::Random::Seed(runSeed);
    Group::RestartPickOrders();
}

}  // namespace cq
