// The whole tutorial played by pointer input alone, from a fresh account's first start: the review
// script of docs/screens/tutorial.json taps what each step puts on screen (the comic, the tutorial's
// play button, the pointers over the rooms, the hint sheets, the item, the relics, the rooms), and the
// saved account then holds the tutorial's last step.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "support/TempDir.h"

namespace {

std::string Shell(const std::string& cmd, int& status) {
    std::string out;
    FILE* p = popen((cmd + " 2>&1").c_str(), "r");
    if (!p) return out;
    char buf[4096];
    while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    const int st = pclose(p);
    status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return out;
}

TEST(TutorialPlay, AFreshAccountIsTakenThroughEveryStepByTapsAlone) {
    cqtest::TempDir dir;
    const std::string game = (cqtest::BinaryDir() / "cragmoor").string();
    const std::string env = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy CRAGMOOR_DATA_DIR=" + (dir / "data").string() +
                            " CRAGMOOR_CONFIG_DIR=" + (dir / "config").string() +
                            " CRAGMOOR_CACHE_DIR=" + (dir / "cache").string();
    std::filesystem::create_directories(dir / "data");
    int status = -1;
    const std::string script = (cqtest::SourceDir() / "docs/screens/tutorial.json").string();
    std::string out = Shell(env + " " + game + " play --headless --lang en --script " + script + " --shots " +
                              (dir / "shots").string(),
                          status);
    ASSERT_EQ(status, 0) << out;
    out = Shell(game + " save dump " + (dir / "data" / "account.sav").string(), status);
    ASSERT_EQ(status, 0) << out;
    EXPECT_NE(out.find("\"completedTutorial\": \"tut_14_done\""), std::string::npos) << out;
    // The first home actions were done, not skipped: a relic stands in a room and the second room is
    // being cleared.
    EXPECT_NE(out.find("\"artifacts\": [\n"), std::string::npos) << out;
    int opened = 0;
    for (std::size_t at = out.find("\"opened\": true"); at != std::string::npos; at = out.find("\"opened\": true", at + 1)) ++opened;
    EXPECT_EQ(opened, 2) << out;
}

}  // namespace
