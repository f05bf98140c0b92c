/*
 * Covers the small helpers shared across the game: the map with uneven rows, version numbers, enum
 * parsing, warning thresholds, settings from a file and the frame rate and memory meter. Several
 * of them keep global state, so their tests point the configuration at a temporary directory or
 * clear the settings and the clock afterwards. Bad input is expected to leave earlier values in
 * place and to be reported on the console, which a log capture counts.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "engine/core/Format.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Device.h"
#include "engine/platform/Folders.h"
#include "engine/platform/Preferences.h"
#include "game/frame/AAMap.h"
#include "game/frame/AppVersion.h"
#include "game/frame/FPSMemChecker.h"
#include "game/frame/GameConstant.h"
#include "game/frame/GameSettings.h"
#include "game/frame/SharedEnums.h"
#include "support/TempDir.h"

namespace {

TEST(AAMapTest, RowsCoverTheirOwnColumnsAndTheRestIsEmpty) {
    cq::AAMap<int> map;
    // Each pair gives the first and last column of one row, both included, and cells are addressed
    // as column, then row. Row 0 covers columns 2 to 4, so column 1 reads as empty.
    map.InitMapSize({{2, 4}, {0, 5}});
    EXPECT_EQ(map.Rows(), 2);
    EXPECT_EQ(map.Get(1, 0), 0);
    EXPECT_EQ(map.Get(3, 2), 0);
    map.Set(3, 0, 7);
    map.Set(5, 1, 9);
    // Column 6 lies past the end of row 1 and row -1 does not exist, so both writes are dropped
    // without harm to the neighbouring cells.
    map.Set(6, 1, 11);
    map.Set(0, -1, 13);
    EXPECT_EQ(map.Get(3, 0), 7);
    EXPECT_EQ(map.Get(5, 1), 9);
    EXPECT_EQ(map.Get(6, 1), 0);
    // The smallest int is written as a difference because 2147483648 does not fit an int. Columns
    // at both ends of the range must not wrap round into a valid cell.
    EXPECT_EQ(map.Get(-2147483647 - 1, 1), 0);
    EXPECT_EQ(map.Get(2147483647, 0), 0);

    int start = 0, end = 0;
    // The result is the width of the row: 4 - 2 + 1 = 3 here, 6 for columns 0 to 5, and 0 for a
    // row that does not exist.
    EXPECT_EQ(map.GetEnds(0, start, end), 3);
    EXPECT_EQ(start, 2);
    EXPECT_EQ(end, 4);
    EXPECT_EQ(map.GetEnds(1, start, end), 6);
    EXPECT_EQ(map.GetEnds(2, start, end), 0);

    cq::AAMap<const std::string*> objects;
    objects.InitMapSize({{0, 0}});
    EXPECT_EQ(objects.Get(0, 0), nullptr);
}

TEST(AppVersionTest, IntegerFormAndStoredVersion) {
    // The parts are weighted by 100000, 1000 and 1, so 1.1.70 becomes 100000 + 1000 + 70 = 101070.
    EXPECT_EQ(cq::AppVersion::ToInt(cq::AppVersion::Version()), 101070);
    EXPECT_EQ(cq::AppVersion::ToInt({2, 0, 5}), 200005);

    cqtest::TempDir dir;
    // The folder must be redirected before the reload, otherwise the preferences would still hold
    // values from the earlier location.
    eng::Folders::SetConfig(dir.Path().string());
    eng::Preferences::Reload();
    EXPECT_FALSE(cq::AppVersion::LocalVersion().has_value());
    cq::AppVersion::SetVersion(cq::AppVersion::Version());
    EXPECT_EQ(eng::Preferences::GetString("AppVersion"), "1.1.70");
    // Reloading between write and read shows that the version was stored and not just held in
    // memory.
    eng::Preferences::Reload();
    EXPECT_EQ(cq::AppVersion::LocalVersion(), (cq::VersionNumber{1, 1, 70}));

    // A stored version needs exactly three plain numbers that fit their type. Anything else yields
    // no version and exactly one console line, counted by a capture made anew for each string.
    for (const char* bad : {"1.1", "1.1.70.2", "v1.1.70", "1..70", "", "1.1.99999999999"}) {
        eng::Preferences::SetString("AppVersion", bad);
        cqtest::LogCapture log;
        EXPECT_FALSE(cq::AppVersion::LocalVersion().has_value()) << bad;
        EXPECT_EQ(log.lines.size(), 1u) << bad;
    }
    eng::Folders::SetConfig("");
    eng::Preferences::Reload();
}

TEST(SharedEnumsTest, SpeciesReadFromContentSpelling) {
    const std::pair<const char*, cq::CharacterSpecie> names[] = {
        {"humanoid", cq::CharacterSpecie::Humanoid}, {"animal", cq::CharacterSpecie::Animal},
        {"elemental", cq::CharacterSpecie::Elemental}, {"demon", cq::CharacterSpecie::Demon},
        {"Undead", cq::CharacterSpecie::Undead}};
    for (auto [text, specie] : names) {
        EXPECT_EQ(cq::ParseCharacterSpecie(text), specie) << text;
        EXPECT_EQ(cq::ParseCharacterSpecie(cq::CharacterSpecieName(specie)), specie);
    }
    // The whole word has to match, so "humanoids" is refused although it begins with a valid name.
    for (const char* bad : {"", "count", "dragon", "humanoids"}) EXPECT_FALSE(cq::ParseCharacterSpecie(bad)) << bad;
    EXPECT_EQ(static_cast<int>(cq::EquipType::Shield), 2);
    EXPECT_EQ(static_cast<int>(cq::PurchaseResult::Wait), 3);
}

TEST(GameConstantTest, WarningsAreOnAtTheirThresholds) {
    // The limit is 20 percent, inclusive: 20 of 100 and 3 of 15 both sit on it, 21 of 100 is
    // above. A maximum of 0 also warns, so the result cannot hang on a division by it.
    EXPECT_TRUE(cq::GameConstant::IsHpWarning(20, 100));
    EXPECT_TRUE(cq::GameConstant::IsHpWarning(3, 15));
    EXPECT_FALSE(cq::GameConstant::IsHpWarning(21, 100));
    EXPECT_TRUE(cq::GameConstant::IsHpWarning(0, 0));
    EXPECT_TRUE(cq::GameConstant::IsLightWarning(0));
    EXPECT_FALSE(cq::GameConstant::IsLightWarning(1));
}

class SettingsTest : public ::testing::Test {
protected:
    // Settings and clock are global, so values loaded here would otherwise leak into later tests.
    void TearDown() override {
        cq::GameSettings::Clear();
        eng::Clock::Release();
    }
    cqtest::TempDir dir;
};

TEST_F(SettingsTest, ValuesComeFromTheFileAndBadFieldsAreNamedAndSkipped) {
    // These read the values in force before any file is loaded, so they have to come before the
    // first Load.
    EXPECT_EQ(cq::GameConstant::VideoAdPublishID(), "");
    EXPECT_FALSE(cq::GameConstant::mailAddr().empty());

    cqtest::WriteFile(dir / "settings.json", R"({"mailAddr": "help@example.org",
        "VideoAdPublishID": "0123456789abcdef0123456789ABCDEF", "shareLinkURL": 5, "colour": "red"})");
    cqtest::LogCapture log;
    // Load returns false as soon as something in the file is refused, yet the good fields of that
    // file are still applied.
    EXPECT_FALSE(cq::GameSettings::Load((dir / "settings.json").string()));
    EXPECT_EQ(cq::GameConstant::mailAddr(), "help@example.org");
    EXPECT_EQ(cq::GameConstant::VideoAdPublishID(), "0123456789abcdef0123456789ABCDEF");
    EXPECT_EQ(cq::GameConstant::shareLinkURL(), cq::GameSettings::Get(cq::GameSettings::kShareLinkURL));
    EXPECT_FALSE(cq::GameConstant::shareLinkURL().empty());
    ASSERT_EQ(log.lines.size(), 2u);
    for (const std::string& line : log.lines) EXPECT_NE(line.find("settings.json"), std::string::npos) << line;
    // The unknown key is reported first although it comes last in the file, so the order of the
    // lines does not follow the text.
    EXPECT_NE(log.lines[0].find("colour"), std::string::npos);
    EXPECT_NE(log.lines[1].find("shareLinkURL"), std::string::npos);

    log.lines.clear();
    cqtest::WriteFile(dir / "short.json", R"({"VideoAdPublishID": "abc"})");
    // The short id is refused and the one from the earlier file stays in force.
    EXPECT_FALSE(cq::GameSettings::Load((dir / "short.json").string()));
    EXPECT_EQ(cq::GameConstant::VideoAdPublishID(), "0123456789abcdef0123456789ABCDEF");

    cqtest::WriteFile(dir / "broken.json", R"({"mailAddr": )");
    EXPECT_FALSE(cq::GameSettings::Load((dir / "broken.json").string()));
    EXPECT_FALSE(cq::GameSettings::Load((dir / "missing.json").string()));
    EXPECT_EQ(cq::GameConstant::mailAddr(), "help@example.org");
    // The capture was cleared before the short file, so the short, broken and missing files
    // account for one line each.
    EXPECT_EQ(log.lines.size(), 3u);
}

TEST_F(SettingsTest, TheHelpMailLinkNamesDateDeviceAndVersion) {
    cqtest::WriteFile(dir / "settings.json", R"({"mailAddr": "help@example.org"})");
    ASSERT_TRUE(cq::GameSettings::Load((dir / "settings.json").string()));
    eng::Clock::Fix(1709640000000);  // 2024-03-05, midday
    std::string link = cq::GameConstant::GetMailingContext();
    eng::LocalTime now = eng::Clock::Now();
    // Month and day are padded to two digits, giving 20240305 for 5 March. The date is taken from
    // the local clock, as the link's date is expected to be.
    std::string date = eng::Format("{0:0000}{1:00}{2:00}", now.year, now.month, now.day);
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(link.rfind("mailto:help@example.org?subject=Cragmoor%20Quest%20Feedback%20" + date +
                             "&body=%0d%0a%0d%0a=%20Additional%20Info%20Useful%20for%20Imporve%20Our%20Game%20=",
                         0),
              0u)
        << link;
    EXPECT_EQ(link.find(' '), std::string::npos);
    EXPECT_NE(link.find("%0d%0aVersion%201.1.70"), std::string::npos) << link;
    std::string model;
    for (char c : eng::Device::Model()) model += c == ' ' ? std::string("%20") : std::string(1, c);
    EXPECT_NE(link.find("%0d%0aHardware%20" + model + "%0d%0a"), std::string::npos) << link;
}

TEST(FPSMemCheckerTest, FrameRateFromFrameTimesAndMemoryFromTheSystem) {
    cq::FPSMemChecker checker;
    // 1/64 is exact in binary, so 64 updates add up to exactly one second. After 63 of them the
    // rate is still 0, and the 64th completes the second and yields 64.
    checker.Update(1.0f / 64);
    EXPECT_GT(checker.MEM(), 0) << "the memory is read on the first frame";
    for (int i = 0; i < 62; ++i) checker.Update(1.0f / 64);
    EXPECT_EQ(checker.FPS(), 0);
    checker.Update(1.0f / 64);
    EXPECT_EQ(checker.FPS(), 64);
    for (int i = 0; i < 30; ++i) checker.Update(1.0f / 30);
    EXPECT_EQ(checker.FPS(), 30);

    auto before = cq::FPSMemChecker::ProcessMemoryBytes();
    ASSERT_TRUE(before.has_value());
    EXPECT_GT(*before, 0);
    // Touch 64 megabytes so that the process's share of memory visibly grows.
    std::vector<char> block(64u << 20);
    volatile char* pages = block.data();  // volatile: the optimizer may not drop the writes
    // A stride of 1024 bytes is smaller than a memory page, so every page of the block is written
    // and becomes resident.
    for (std::size_t i = 0; i < block.size(); i += 1024) pages[i] = 1;
    for (int i = 0; i < 5; ++i) checker.Update(1.0f);
    // The touched block is the process's own and counts whole; the reading before it is no base to add to,
    // since the process's share of the pages it shares shrinks as more copies of the test binary start.
    EXPECT_GE(checker.MEM(), 64);
}

}  // namespace
