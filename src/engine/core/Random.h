// The one shared random generator of the game. Every draw goes through here so that a seed replays a
// run exactly, on every platform and standard library.
#pragma once

#include <cstdint>

namespace eng {

class Random final {
public:
    static void Seed(std::uint32_t seed);
    // Uniform integer in [a, b); answers a when b <= a.
    static int Range(int a, int b);
    // Uniform float in [a, b].
    static float Range(float a, float b);
    // Uniform float in [0, 1].
    static float Value();

private:
    static std::uint64_t Next();
};

}  // namespace eng
