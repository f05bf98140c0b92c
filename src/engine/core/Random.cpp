#include "engine/core/Random.h"

namespace eng {

// A 64-bit splitmix stream is simple, fast, the same everywhere, and spreads the small seeds of tests well.
void RandomStream::Seed(std::uint64_t seed) { _state = 0x9E3779B97F4A7C15ull ^ (seed << 1); }

std::uint64_t RandomStream::Next() {
    std::uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int RandomStream::Range(int a, int b) {
    if (b <= a) return a;
    std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
    // Lemire's multiply-shift with rejection keeps the draw unbiased.
    std::uint64_t x = Next() >> 32;
    std::uint64_t m = x * span;
    std::uint32_t low = static_cast<std::uint32_t>(m);
    if (low < span) {
        std::uint32_t threshold = static_cast<std::uint32_t>((0x100000000ull - span) % span);
        while (low < threshold) {
            x = Next() >> 32;
            m = x * span;
            low = static_cast<std::uint32_t>(m);
        }
    }
    return static_cast<int>(a + static_cast<std::int64_t>(m >> 32));
}

float RandomStream::Value() { return static_cast<float>(Next() >> 40) / static_cast<float>((1u << 24) - 1); }

float RandomStream::Range(float a, float b) { return a + (b - a) * Value(); }

void Random::Seed(std::uint32_t seed) { _rules.Seed(seed); }

// Its own constant, so that equal seeds still give the two streams different sequences.
void CosmeticRandom::Seed(std::uint32_t seed) { _cosmetic.Seed(seed ^ 0xC05E71Cull); }

}  // namespace eng
