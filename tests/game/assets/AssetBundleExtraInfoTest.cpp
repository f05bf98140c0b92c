/*
 * These tests feed short texts to the archive table's parser and check which lines become records,
 * which are passed over silently and which are reported as faults. Parse returns the records and
 * adds its complaints to the list the caller passes in, so each test looks at both. The last test
 * parses what Line writes, which ties the two formats together.
 */
#include <gtest/gtest.h>

#include "game/assets/AssetBundleExtraInfo.h"

namespace {

TEST(AssetBundleExtraInfo, ReadsTabSeparatedLinesAndIgnoresTheRest) {
    std::vector<std::string> faults;
    // A carriage return before the newline and a last line without a newline are both accepted.
    // The line split by spaces is passed over without a fault, because only tabs separate fields.
    auto info = cq::AssetBundleExtraInfo::Parse(
        "assetbundles\t1\t2\r\n"
        "ui_items\t123\t4567\n"
        "\n"
        "# a comment\n"
        "spaced 9 9\n"
        "ui/a|b\t4294967295\t2147483647\n"
        "last\t7\t8",
        faults);
    EXPECT_TRUE(faults.empty());
    ASSERT_EQ(info.size(), 4u);
    EXPECT_EQ(info["ui_items"].crc, 123u);
    EXPECT_EQ(info["ui_items"].size, 4567);
    EXPECT_EQ(info["assetbundles"].size, 2);
    EXPECT_EQ(info["ui/a|b"].crc, 4294967295u);
    EXPECT_EQ(info["ui/a|b"].size, 2147483647);
    EXPECT_EQ(info["last"].size, 8);
    EXPECT_EQ(info.count("spaced"), 0u);
}

TEST(AssetBundleExtraInfo, NumbersThatDoNotFitAndRepeatsAreFaults) {
    std::vector<std::string> faults;
    // 4294967296 is 2^32 and 2147483648 is 2^31, each one past the largest CRC and size that the
    // test above accepts.
    auto info = cq::AssetBundleExtraInfo::Parse(
        "a\t4294967296\t1\n"
        "b\t1\t2147483648\n"
        "c\t1\t1\n"
        "c\t2\t2\n" +
            std::string(100000, 'x') + "\t1\t1\n",
        faults);
    ASSERT_EQ(info.size(), 1u);
    EXPECT_EQ(info["c"].crc, 1u);
    EXPECT_EQ(faults, (std::vector<std::string>{"line 1: CRC 4294967296 does not fit 32 bits",
                                                "line 2: size 2147483648 does not fit 32 bits",
                                                "line 4: archive c appears twice; the first line holds",
                                                "line 5: longer than 512 characters"}));
}

TEST(AssetBundleExtraInfo, LineIsWhatParseReads) {
    std::vector<std::string> faults;
    auto info = cq::AssetBundleExtraInfo::Parse(cq::AssetBundleExtraInfo::Line("data", {3118574213u, 31263}), faults);
    EXPECT_EQ(info["data"].crc, 3118574213u);
    EXPECT_EQ(info["data"].size, 31263);
}

}  // namespace
