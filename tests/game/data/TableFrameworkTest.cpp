/*
 * Checks three things the game data rests on: tables looked up through a query center, named
 * queries with a replaceable answer, and weighted random pools. Table tests add rows to a list,
 * attach it with SetQueryCenter, ask the center by record type, and detach the list before the
 * center goes away. The pool tests depend on process-wide random state, so they seed the generator
 * before drawing, and the pick orders of pools can be restarted separately from that seed.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Random.h"
#include "game/data/CardList.h"
#include "game/data/DataQueryCenter.h"
#include "game/data/GenericQuery.h"
#include "game/data/Group.h"
#include "game/frame/LogCapture.h"

namespace {

using cq::CardInfo;
using cq::CardItem;
using cq::CardList;
using cq::DataQueryCenter;

CardItem Card(const std::string& key) {
    CardItem c;
    c.key = key;
    return c;
}

// Matches a part of a line, so whatever the logger puts around the message does not matter.
bool Contains(const std::vector<std::string>& lines, const std::string& text) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

TEST(DataTable, KeysAndIdsOfTheCardTable) {
    DataQueryCenter center;
    CardList cards;
    for (const char* k : {"a", "b", "c"}) cards.AddItem(Card(k));
    cards.AddItem(Card(""));  // a row without a key is never added
    cards.SetQueryCenter(&center);

    // Ids are row positions counted from 0: "b" is 1, "c" is 2, and 3 is the first id past the
    // end.
    EXPECT_EQ(cards.Count(), 3);
    EXPECT_EQ(center.GetId<CardInfo>("b"), 1);
    EXPECT_EQ(center.GetKey<CardInfo>(2), "c");
    EXPECT_EQ(center.GetKey<CardInfo>(3), "");
    EXPECT_EQ(center.GetKey<CardInfo>(-1), "");
    EXPECT_EQ(center.GetData<CardInfo>(3), nullptr);
    EXPECT_EQ(center.GetData<CardInfo>(-1), nullptr);

    cqtest::LogCapture log;
    EXPECT_EQ(center.GetId<CardInfo>("z"), -1);
    EXPECT_TRUE(Contains(log.lines, "CardInfo:can not find id for z.")) << (log.lines.empty() ? "" : log.lines[0]);

    // Detaching makes the center forget the table: "b" was 1 above and is now unknown.
    cards.SetQueryCenter(nullptr);
    EXPECT_EQ(center.GetId<CardInfo>("b"), -1);
}

TEST(DataTable, UnattachedTableAnswersNone) {
    DataQueryCenter center;
    EXPECT_EQ(center.GetId<CardInfo>("a"), -1);
    EXPECT_EQ(center.GetData<CardInfo>(0), nullptr);
    EXPECT_EQ(center.GetKey<CardInfo>(0), "");
    EXPECT_EQ(center.GetDataInfo("CardInfo", 0), nullptr);
}

// Counts how often its runtime record is built.
struct CountedInfo : cq::DataItemInfo {
    // Must stay the same text as CountedList::GetClassName returns, because the test reaches the
    // one list both by type and by this name.
    static constexpr std::string_view kCategory = "CountedInfo";
};
int g_built = 0;
struct CountedItem : cq::DataItem {
    // Sets neither id nor key on the record, yet the test expects 0 and "only": they are filled in
    // after this returns.
    std::unique_ptr<cq::DataItemInfo> GetInfo(const DataQueryCenter*) const override {
        ++g_built;
        return std::make_unique<CountedInfo>();
    }
    void Read(cq::RowReader&) {}
};
struct CountedList : cq::DataListObject<CountedItem> {
    CountedList() : DataListObject("CountedList") {}
    std::string GetClassName() const override { return "CountedInfo"; }
};

TEST(DataTable, RuntimeRecordsAreBuiltOnceAndRebuiltAfterReattach) {
    DataQueryCenter center;
    CountedList list;
    CountedItem row;
    row.key = "only";
    list.AddItem(row);
    list.SetQueryCenter(&center);
    // Reset after attaching, so the count covers only records built by the lookups below.
    g_built = 0;

    const auto* first = center.GetData<CountedInfo>(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->id, 0);
    EXPECT_EQ(first->key, "only");
    EXPECT_EQ(center.GetData<CountedInfo>(0), first);
    EXPECT_EQ(g_built, 1);

    // Reattaching discards the built record, so the pointer held in first must not be used from
    // here on.
    list.SetQueryCenter(nullptr);
    list.SetQueryCenter(&center);
    ASSERT_NE(center.GetData<CountedInfo>(0), nullptr);
    EXPECT_EQ(g_built, 2);
    // A record of another type is not answered as this one.
    EXPECT_EQ(dynamic_cast<const CardInfo*>(center.GetDataInfo("CountedInfo", 0)), nullptr);
    list.SetQueryCenter(nullptr);
}

TEST(DataTable, RepeatedKeyKeepsTheFirstRowAndIsLogged) {
    DataQueryCenter center;
    CardList cards;
    for (const char* k : {"a", "b", "a"}) cards.AddItem(Card(k));
    // Capture starts after the rows are added and before attaching, since the repeated key is
    // reported on attach.
    cqtest::LogCapture log;
    cards.SetQueryCenter(&center);
    EXPECT_EQ(center.GetId<CardInfo>("a"), 0);
    EXPECT_TRUE(Contains(log.lines, "key a of row 2 is already the key of row 0"));
    cards.SetQueryCenter(nullptr);
}

// The hundreds tell which object answered: with key 5, value 1 gives 105 and value 2 gives 205.
struct Answer {
    int value;
    int Get(int key) { return value * 100 + key; }
};

TEST(GenericQuery, NewestAnswersAndUnregisterTakesBackTheSameFunction) {
    cq::GenericQuery<int, int> q;
    Answer a{1}, b{2};
    using F = cq::GenericQuery<int, int>::Function;
    EXPECT_EQ(q.Query("x", 5), 0);
    q.Register("x", F::Bind<&Answer::Get>(&a));
    q.Register("x", F::Bind<&Answer::Get>(&b));
    EXPECT_EQ(q.Query("x", 5), 205);
    // A newly bound function is enough to unregister: it matches by method and object, not by
    // being the same Function instance.
    q.Unregister("x", F::Bind<&Answer::Get>(&b));
    EXPECT_EQ(q.Query("x", 5), 105);
    q.Unregister("x", F::Bind<&Answer::Get>(&b));  // not registered any more: nothing changes
    EXPECT_EQ(q.Query("x", 5), 105);
    q.Unregister("x", F::Bind<&Answer::Get>(&a));
    EXPECT_FALSE(q.Has("x"));
    q.Unregister("unknown", F::Bind<&Answer::Get>(&a));
    q.SetNullValue([] { return -1; });
    EXPECT_EQ(q.Query("x", 5), -1);
    q.SetNullValue(nullptr);
    EXPECT_EQ(q.Query("x", 5), 0);
}

TEST(Group, PoolFromPairsRepeatsEachValueByWeight) {
    // Pairs are value and weight: 5 goes in twice, 7 with weight 0 not at all, and 9 once.
    cq::Group g({{5, 2}, {7, 0}, {9, 1}});
    EXPECT_EQ(g.Length(), 3);
    EXPECT_EQ(g.Pool(), (std::vector<int>{5, 5, 9}));
    EXPECT_EQ(cq::Group().Length(), 0);
    EXPECT_EQ(cq::Group().RandomPick(), -1);
}

TEST(Group, MultiPickTakesDistinctEntriesThenStartsOver) {
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        eng::Random::Seed(seed);
        cq::Group g(std::vector<int>{4, 6, 8});
        // The -7 marks untouched slots: three picks from index 1 fill 1 to 3 and must leave 0 and
        // 4 alone.
        std::vector<int> buff(5, -7);
        g.RandomPick(3, buff, 1);
        EXPECT_EQ(buff[0], -7);
        EXPECT_EQ(buff[4], -7);
        std::vector<int> drawn(buff.begin() + 1, buff.begin() + 4);
        std::sort(drawn.begin(), drawn.end());
        EXPECT_EQ(drawn, (std::vector<int>{4, 6, 8})) << "seed " << seed;

        // An empty buffer grows to fit. Three entries cannot fill four picks without a repeat, so
        // three distinct values remain; sorting comes first because unique only drops equal
        // neighbours.
        std::vector<int> four;
        g.RandomPick(4, four, 0);
        ASSERT_EQ(four.size(), 4u);
        std::sort(four.begin(), four.end());
        EXPECT_EQ(std::unique(four.begin(), four.end()) - four.begin(), 3) << "seed " << seed;
    }
}

TEST(Group, SinglePickFollowsTheWeights) {
    eng::Random::Seed(7);
    cq::Group g({{1, 3}, {2, 1}});
    int ones = 0;
    // Value 1 holds 3 of the 4 pool entries, so about 3000 of 4000 picks are expected; the bounds
    // allow 200 either way.
    for (int i = 0; i < 4000; ++i) ones += g.RandomPick() == 1;
    EXPECT_GT(ones, 2800);
    EXPECT_LT(ones, 3200);
}

// A pool's pick order moves on with its draws; restarting the orders gives the same draws from the same
// seed again, whatever the pool went through before (both kinds of pick, a pool made before or after).
TEST(Group, RestartedPickOrdersRepeatTheDrawsOfASeed) {
    const cq::Group older({{1, 2}, {2, 1}, {3, 3}, {4, 1}});
    // Seeds itself on each call, so two calls can differ only through the pool's pick order, which
    // moves even though the pool is const. It returns 17 values: 12 single picks, then 5 appended
    // by the multiple pick.
    auto draws = [&older] {
        eng::Random::Seed(21);
        std::vector<int> out;
        for (int i = 0; i < 12; ++i) out.push_back(older.RandomPick());
        older.RandomPick(5, out, static_cast<int>(out.size()));
        return out;
    };
    cq::Group::RestartPickOrders();
    const std::vector<int> first = draws();
    eng::Random::Seed(99);
    for (int i = 0; i < 7; ++i) older.RandomPick();
    EXPECT_NE(draws(), first) << "a moved pool that still draws the same cannot show the restart";
    cq::Group::RestartPickOrders();
    EXPECT_EQ(draws(), first);
    const cq::Group fresh({{1, 2}, {2, 1}, {3, 3}, {4, 1}});
    cq::Group::RestartPickOrders();
    eng::Random::Seed(21);
    EXPECT_EQ(fresh.RandomPick(), first[0]);
}

TEST(Group, KeysOfAnotherTableBecomeIdsAndUnknownKeysMinusOne) {
    DataQueryCenter center;
    CardList cards;
    for (const char* k : {"a", "b"}) cards.AddItem(Card(k));
    cards.SetQueryCenter(&center);
    // "b" is row 1 with weight 2, and "a" is row 0. The unknown key keeps its place and weight as
    // -1, so a pick can return -1 from a pool that is not empty.
    auto g = cq::Group::GetGroupFromStrIntPairArray<CardInfo>({{"b", 2}, {"nope", 1}, {"a", 1}}, &center);
    EXPECT_EQ(g.Pool(), (std::vector<int>{1, 1, -1, 0}));
    cards.SetQueryCenter(nullptr);
}

}  // namespace
