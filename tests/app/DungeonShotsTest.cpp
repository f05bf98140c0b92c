#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "support/ImageCompare.h"
#include "support/TempDir.h"

namespace {

// The dungeon screen's review script played from the title on a fixed run seed: the floor at its start,
// a blow landing mid-fight, a card's dialog open and the run's result, each the picture kept as its
// reference, in English and in Chinese.
TEST(DungeonShots, TheFloorTheFightTheDialogAndTheResultLookAsKept) {
    for (const char* lang : {"en", "chs"}) {
        cqtest::TempDir dir;
        const std::string env = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy CRAGMOOR_CACHE_DIR=" + dir.Path().string() +
                                " CRAGMOOR_CONFIG_DIR=" + dir.Path().string() + " CRAGMOOR_DATA_DIR=" + dir.Path().string();
        const std::string line = env + " " + (cqtest::BinaryDir() / "cragmoor").string() + " play --headless --run --seed 7" +
                                 " --script " + (cqtest::SourceDir() / "docs/screens/dungeon.json").string() + " --shots " +
                                 (dir / "shots").string() + " --lang " + lang + " > /dev/null 2>&1";
        ASSERT_EQ(std::system(line.c_str()), 0) << lang;
        for (const char* shot : {"floor_start", "fight", "dialog", "result"}) {
            const std::string name = std::string(shot) + ".png";
            EXPECT_TRUE(cqtest::MatchesReference(dir / "shots" / name,
                                                 cqtest::SourceDir() / "tests/app/reference/dungeon" / lang / name))
                << lang << " " << shot;
        }
    }
}

}  // namespace
