#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Console.h"

// Console lines of the code under test would drown the test report; listeners still see every line.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (!std::getenv("CQ_TEST_VERBOSE")) eng::Console::SetMuted(true);
    return RUN_ALL_TESTS();
}
