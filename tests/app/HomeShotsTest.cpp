#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/ImageCompare.h"
#include "support/TempDir.h"

namespace {

// The home's review scripts, played headless from their review accounts with the clock held at the
// accounts' noon and moving with the frames: every countdown, the task list and the tower come out the
// same on every run, so each picture is kept as a reference, in English and in Chinese. The home's sheets
// are kept at the largest interface scale too, where a screen-wide panel or the tower laid out narrower
// than the screen's reference width would lose its edges.
struct Review {
    const char* script;  // under docs/screens/
    const char* folder;  // the shots' folder there, and the references' under tests/app/reference/
    std::vector<const char*> shots;
    const char* session = "";  // the script's own session script, when not its default
};

TEST(HomeShots, TheHomeHeroesRelicsEntranceAndTaskBoardLookAsKept) {
    const std::vector<Review> reviews = {
        {"home.sh", "home",
         {"home", "heroes", "heroes_locked", "artifacts", "select_artifact", "dialog_speedup", "select_level", "tasks",
          "task_result"}},
        {"home_tower.sh", "home_tower", {"tower_building", "tower_roof", "tower_rooms", "tower_room_bought", "tower_build_sign"}},
        {"home.sh", "large_interface", {"home", "heroes", "artifacts", "select_level", "tasks", "recipes"},
         "large_interface_home"},
    };
    for (const Review& review : reviews) {
        cqtest::TempDir dir;
        const std::string env = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy CRAGMOOR_CACHE_DIR=" + (dir / "cache").string() +
                                " CRAGMOOR_STATE_DIR=" + (dir / "state").string();
        const std::string line = env + " bash " + (cqtest::SourceDir() / "docs/screens" / review.script).string() + " " +
                                 cqtest::BinaryDir().string() + " " + (dir / "shots").string() + " " + review.session +
                                 " > /dev/null 2>&1";
        ASSERT_EQ(std::system(line.c_str()), 0) << review.script;
        for (const char* lang : {"en", "chs"}) {
            for (const char* shot : review.shots) {
                const std::string name = std::string(shot) + ".png";
                EXPECT_TRUE(cqtest::MatchesReference(dir / "shots" / lang / name,
                                                     cqtest::SourceDir() / "tests/app/reference" / review.folder / lang / name))
                    << review.script << " " << lang << " " << shot;
            }
        }
    }
}

}  // namespace
