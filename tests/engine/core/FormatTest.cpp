/*
 * Checks Format's numbered items, with their widths and number formats, against exact texts.
 */
#include <gtest/gtest.h>

#include "engine/core/Format.h"

using eng::Format;

TEST(Format, CompositeItems) {
    struct Case { std::string got, want; };
    // 1.125 is exact in binary, so F2 meets a true tie and rounds away from zero to 1.13. A
    // positive width aligns right, a negative one left, and doubled braces give single ones.
    const Case cases[] = {
        {Format("event {0} is invoking.", "Foo"), "event Foo is invoking."},
        {Format("3d touch checking:{0}", true), "3d touch checking:True"},
        {Format("{0}", false), "False"},
        {Format("[{0:00}:{1:00}:{2:00}.{3:000}]", 9, 5, 3, 42), "[09:05:03.042]"},
        {Format("{1}{0}{1}", "a", "b"), "bab"},
        {Format("{0:D4}|{1:X}|{2:F2}|{3:N0}", 7, 255, 1.125, 1234567), "0007|FF|1.13|1,234,567"},
        {Format("{0,4}|{0,-4}|", 12), "  12|12  |"},
        {Format("{{{0}}}", 3), "{3}"},
        {Format("{0:0.00}", -0.5f), "-0.50"},
        {Format("{0}|{1}", 0.1f, 2.0), "0.1|2"},
        {Format("{0:00}", -3), "-03"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(Format, FaultyItemsAreCopiedThrough) {
    // With one argument, {1} has no value and stays as written.
    EXPECT_EQ(Format("{0} and {1}", "one"), "one and {1}");
    EXPECT_EQ(Format("{x} {0", 1), "{x} {0");
    EXPECT_EQ(Format("no items"), "no items");
}
