#include "game/frame/IdGenerator.h"

#include <cstdint>

namespace cq {

int IdGenerator::_generator = 0;

int IdGenerator::NewID() { return Take(_generator); }

int IdGenerator::Take(int& counter) {
    // Near the wrap point base + counter leaves the 32-bit range; it wraps as two's complement instead of
    // overflowing, which is what the ids there have always been.
    auto id = static_cast<std::int32_t>(static_cast<std::uint32_t>(kBase) + static_cast<std::uint32_t>(counter));
    ++counter;
    if (counter > kCounterLimit) counter = 0;
    return id;
}

}  // namespace cq
