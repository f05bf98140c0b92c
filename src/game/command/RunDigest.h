// A digest of the state of a run: the floor and world, every cell of the map, the hero, the pack and the
// gear, the level and battle buffs, coins, light, shards, kills and the monsters standing. Two runs with
// equal digests after every command played the same; a replay that drifts shows it at its first step.
#pragma once

#include <cstdint>
#include <string>

namespace cq {

class RunDigest final {
public:
    // Of the run in progress (a fixed value at home).
    static std::uint64_t Of();
    static std::string Hex(std::uint64_t digest);
};

}  // namespace cq
