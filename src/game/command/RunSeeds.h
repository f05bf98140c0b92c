// Where the randomness of runs comes from: the game's seed, chosen once at start (from the clock unless
// given), gives each run a seed of its own, and the start of a run restarts the rules' stream from it,
// so that every draw of a run's rules follows from the run seed alone. The cosmetic stream is seeded
// from the game's seed and never restarted by a run.
#pragma once

#include <cstdint>

namespace cq {

class RunSeeds final {
public:
    static void SeedGame(std::uint64_t seed);
    // A seed from the wall clock, for a game started without one.
    static std::uint64_t ClockSeed();
    static std::uint64_t GameSeed() { return _gameSeed; }
    // The seed of the next run of this game.
    static std::uint32_t DrawRunSeed();
    // The seed of run `index` (from 0) of a game with `gameSeed`: the index-th DrawRunSeed after SeedGame.
    static std::uint32_t RunSeed(std::uint64_t gameSeed, std::uint64_t index);
    // The rules' stream starts over from `runSeed`, and the weighted pools from their authored order.
    static void BeginRun(std::uint32_t runSeed);

private:
    static inline std::uint64_t _gameSeed = 0;
    static inline std::uint64_t _runsDrawn = 0;
};

}  // namespace cq
