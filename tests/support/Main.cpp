#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Console.h"

// Console lines of the code under test would drown the test report; listeners still see every line.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (!std::getenv("CQ_TEST_VERBOSE")) eng::Console::SetMuted(true);
    // What the game records about itself (analytics events) goes to a folder of this run, never the
    // tester's own; programs the tests start inherit it.
    std::string state;
    if (!std::getenv("CRAGMOOR_STATE_DIR")) {
        std::string pattern = (std::filesystem::temp_directory_path() / "cqtest-state-XXXXXX").string();
        if (::mkdtemp(pattern.data())) {
            state = pattern;
            ::setenv("CRAGMOOR_STATE_DIR", state.c_str(), 1);
        }
    }
    const int status = RUN_ALL_TESTS();
    std::error_code ec;
    if (!state.empty()) std::filesystem::remove_all(state, ec);
    return status;
}
