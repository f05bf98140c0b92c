/*
 * Checks that preferences survive a reload and a broken file, and that atomic writes replace a
 * file whole. The fixture points the config folder at a temporary one; Reload must follow each
 * change of folder, or values from the previous one would stay in memory.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/Folders.h"
#include "engine/platform/Preferences.h"
#include "support/TempDir.h"

namespace {

class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Folders::SetConfig(dir.Path().string());
        eng::Preferences::Reload();
    }
    void TearDown() override {
        eng::Folders::SetConfig("");
        eng::Preferences::Reload();
    }
    cqtest::TempDir dir;
};

TEST_F(PreferencesTest, ValuesSurviveAReload) {
    EXPECT_FALSE(eng::Preferences::HasKey("Music"));
    EXPECT_EQ(eng::Preferences::GetInt("Music", 1), 1);
    eng::Preferences::SetInt("Music", 0);
    eng::Preferences::SetString("Language", "chs");
    eng::Preferences::Reload();
    EXPECT_EQ(eng::Preferences::GetInt("Music", 1), 0);
    EXPECT_EQ(eng::Preferences::GetString("Language"), "chs");
    // The key holds a string, so asking for a number gives the default.
    EXPECT_EQ(eng::Preferences::GetInt("Language", 7), 7);
}

TEST_F(PreferencesTest, AnUnreadableFileIsSetAsideNotLost) {
    cqtest::WriteFile(dir / "preferences.json", "{\"Music\": 0,");
    // The fixture reloaded before this file was written, so the file is first read by this call,
    // not by Reload.
    EXPECT_EQ(eng::Preferences::GetInt("Music", 1), 1);
    int aside = 0;
    for (auto& e : std::filesystem::directory_iterator(dir.Path())) {
        if (e.path().filename().string().rfind("preferences.json.unreadable-", 0) == 0) {
            ++aside;
            EXPECT_EQ(cqtest::ReadFile(e.path()), "{\"Music\": 0,");
        }
    }
    EXPECT_EQ(aside, 1);
    // Saving has to work again after the broken file was moved aside.
    eng::Preferences::SetInt("Sound", 0);
    eng::Preferences::Reload();
    EXPECT_EQ(eng::Preferences::GetInt("Sound", 1), 0);
}

TEST(AtomicFile, ReplacesWholeFilesAndLeavesNoTemporaries) {
    cqtest::TempDir dir;
    std::string path = (dir / "account.sav").string();
    std::string error;
    ASSERT_TRUE(eng::AtomicFile::Write(path, "old", error)) << error;
    ASSERT_TRUE(eng::AtomicFile::Write(path, "new content", error)) << error;
    EXPECT_EQ(cqtest::ReadFile(path), "new content");
    // Counts everything in the folder: one entry means that just the target is left.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), std::filesystem::directory_iterator()), 1);
}

}  // namespace
