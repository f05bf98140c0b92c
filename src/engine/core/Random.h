// The game's two random streams. `Random` is the rules' stream: every draw that can change a run goes
// through it, so that a seed replays a run exactly, on every platform and standard library.
// `CosmeticRandom` is for what only decorates (particles, idle motions, animation jitter): drawing the
// screen or not never moves the rules' stream.
#pragma once

#include <cstdint>

namespace eng {

// One splitmix64 sequence; the two streams below are two of these.
class RandomStream final {
public:
    void Seed(std::uint64_t seed);
    // Uniform integer in [a, b); answers a when b <= a.
    int Range(int a, int b);
    // Uniform float in [a, b].
    float Range(float a, float b);
    // Uniform float in [0, 1].
    float Value();
    std::uint64_t Next();
    // Passes over the next `n` draws of Next at once.
    void Skip(std::uint64_t n) { _state += n * 0x9E3779B97F4A7C15ull; }

private:
    std::uint64_t _state = 0x9E3779B97F4A7C15ull;
};

class Random final {
public:
    static void Seed(std::uint32_t seed);
    static int Range(int a, int b) { return _rules.Range(a, b); }
    static float Range(float a, float b) { return _rules.Range(a, b); }
    static float Value() { return _rules.Value(); }

private:
    static inline RandomStream _rules;
};

class CosmeticRandom final {
public:
    static void Seed(std::uint32_t seed);
    static int Range(int a, int b) { return _cosmetic.Range(a, b); }
    static float Range(float a, float b) { return _cosmetic.Range(a, b); }
    static float Value() { return _cosmetic.Value(); }

private:
    static inline RandomStream _cosmetic;
};

}  // namespace eng
