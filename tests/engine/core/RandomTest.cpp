/*
 * Checks that the rules stream and the cosmetic stream advance independently and that a stream's
 * sequence follows from its seed. Random and CosmeticRandom are static and keep their state
 * between tests, so a test seeds them before it draws.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Random.h"

namespace {

std::vector<int> RulesDraws(int n) {
    std::vector<int> out;
    for (int i = 0; i < n; ++i) out.push_back(eng::Random::Range(0, 1000000));
    return out;
}

TEST(RandomTest, CosmeticDrawsNeverMoveTheRulesStream) {
    eng::Random::Seed(42);
    const std::vector<int> quiet = RulesDraws(64);
    eng::Random::Seed(42);
    eng::CosmeticRandom::Seed(42);
    std::vector<int> decorated;
    for (int i = 0; i < 64; ++i) {
        // Between 0 and 4 cosmetic draws, depending on i, come before each rules draw. If the two
        // shared state, the rules sequence would shift from i = 1 on.
        for (int k = 0; k < i % 5; ++k) eng::CosmeticRandom::Value();
        decorated.push_back(eng::Random::Range(0, 1000000));
    }
    EXPECT_EQ(quiet, decorated);
}

TEST(RandomTest, EqualSeedsGiveTheTwoStreamsDifferentSequences) {
    eng::Random::Seed(7);
    eng::CosmeticRandom::Seed(7);
    int same = 0;
    for (int i = 0; i < 64; ++i) same += eng::Random::Range(0, 1 << 30) == eng::CosmeticRandom::Range(0, 1 << 30);
    EXPECT_LT(same, 2);
}

TEST(RandomTest, AStreamRestartsWithItsSeed) {
    eng::RandomStream a, b;
    a.Seed(123456789012345ull);
    b.Seed(123456789012345ull);
    for (int i = 0; i < 32; ++i) EXPECT_EQ(a.Range(-50, 50), b.Range(-50, 50));
    b.Seed(123456789012346ull);
    int same = 0;
    for (int i = 0; i < 32; ++i) same += a.Next() == b.Next();
    EXPECT_EQ(same, 0);
}

}  // namespace
