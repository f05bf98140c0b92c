// The interface settings as stored preferences, read into and written from UiSettings.
#include <gtest/gtest.h>

#include "engine/platform/Folders.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/UiPreferences.h"
#include "engine/ui/UiSettings.h"
#include "support/TempDir.h"

namespace {

using eng::Preferences;
using eng::UiPreferences;
using eng::UiSettings;

// Preferences are stored in a temporary folder, applied, and then read back through UiSettings.
// The folder must be set before Reload so that the stored values come from there. UiSettings is
// shared by all tests in the process, so TearDown puts its values back.
class UiPreferencesTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Folders::SetConfig(dir.Path().string());
        Preferences::Reload();
    }
    void TearDown() override {
        UiSettings::SetScale(1);
        UiSettings::SetReduceMotion(false);
        eng::Folders::SetConfig("");
        Preferences::Reload();
    }
    cqtest::TempDir dir;
};

TEST_F(UiPreferencesTest, StoredValuesReachTheSettingsWithinTheirRange) {
    struct Case {
        int stored;
        float scale;
    };
    // Percent become a factor, held within 85 to 130: 40 gives 0.85 and 500 gives 1.3.
    for (Case c : {Case{100, 1.0f}, Case{85, 0.85f}, Case{130, 1.3f}, Case{115, 1.15f}, Case{40, 0.85f}, Case{500, 1.3f}}) {
        Preferences::SetInt(UiPreferences::kScaleKey, c.stored);
        UiPreferences::Apply();
        EXPECT_FLOAT_EQ(UiSettings::Scale(), c.scale) << c.stored;
    }
    // The loop left the scale at 1.3, so reading 1.0 below proves that Apply resets a missing
    // value and doesn't just leave the old one.
    Preferences::DeleteKey(UiPreferences::kScaleKey);
    Preferences::SetInt(UiPreferences::kReduceMotionKey, 1);
    UiPreferences::Apply();
    EXPECT_FLOAT_EQ(UiSettings::Scale(), 1.0f) << "no stored scale is 100 %";
    EXPECT_TRUE(UiSettings::ReduceMotion());
}

TEST_F(UiPreferencesTest, SettersStoreAndApplyAtOnce) {
    UiPreferences::SetScalePercent(120);
    UiPreferences::SetReduceMotion(true);
    EXPECT_FLOAT_EQ(UiSettings::Scale(), 1.2f);
    EXPECT_TRUE(UiSettings::ReduceMotion());
    UiPreferences::SetScalePercent(10);
    // The limit is applied before storing: 10 is saved as 85.
    EXPECT_EQ(Preferences::GetInt(UiPreferences::kScaleKey), 85);

    // What was stored is what the next start reads.
    Preferences::Reload();
    // Both settings are moved away from what was stored, so the checks below pass only if Apply
    // really sets them.
    UiSettings::SetScale(1);
    UiSettings::SetReduceMotion(false);
    UiPreferences::Apply();
    EXPECT_FLOAT_EQ(UiSettings::Scale(), 0.85f);
    EXPECT_TRUE(UiSettings::ReduceMotion());
}

}  // namespace
