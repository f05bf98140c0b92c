#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/ChannelBook.h"

namespace {

// The channels a device hands out: given-back ones first, new ones as the device grows, and after a
// reopening a new count, so that channels taken before know they are stale.
TEST(ChannelBook, ReusesGivenBackChannelsAndCountsEachOpening) {
    eng::ChannelBook book;
    std::vector<int> grown;
    auto grow = [&grown](int n) {
        grown.push_back(n);
        return n;
    };
    book.Opened(0);
    const int first = book.Opening();
    EXPECT_EQ(book.Take(grow), 0);
    EXPECT_EQ(book.Take(grow), 1);
    book.Give(0);
    EXPECT_EQ(book.Take(grow), 0) << "a channel given back is handed out again";
    EXPECT_EQ(book.Take(grow), 2);
    EXPECT_EQ(grown, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(book.Allocated(), 3);

    book.Give(1);
    EXPECT_TRUE(book.Close());
    EXPECT_FALSE(book.IsOpen());
    EXPECT_NE(book.Opening(), first) << "closing makes the channels taken so far stale";
    const int closed = book.Opening();
    EXPECT_FALSE(book.Close()) << "closing again changes nothing";
    EXPECT_EQ(book.Opening(), closed);

    book.Opened(4);
    EXPECT_EQ(book.Take(grow), 4) << "nothing given back before the reopening is handed out";
    EXPECT_NE(book.Opening(), closed);
}

TEST(ChannelBook, AFailedOpeningIsForgottenOnClose) {
    eng::ChannelBook book;
    book.SetFailed();
    EXPECT_TRUE(book.Failed());
    EXPECT_FALSE(book.Close());
    EXPECT_FALSE(book.Failed());
    EXPECT_TRUE(book.SetPaused(true));
    EXPECT_FALSE(book.SetPaused(true)) << "the pause was already on";
    EXPECT_TRUE(book.IsPaused());
}

}  // namespace
