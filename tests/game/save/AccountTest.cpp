// The account's operations on a fixed clock, the upgrade chain and the hero check.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "engine/platform/Clock.h"
#include "game/frame/LogCapture.h"
#include "game/save/Account.h"

namespace {

// 1 February 2017, 01:02:03.000 on the wall clock.
constexpr std::int64_t kMoment = 1485910923000;

// Pins the time zone to UTC, so stored times convert alike on every machine, and stops the clock
// at kMoment; time moves only where a test fixes it again.
class AccountOps : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("TZ", "UTC", 1);
        ::tzset();
        eng::Clock::Fix(kMoment);
    }
    void TearDown() override {
        eng::Clock::Release();
        // A test's listener may refer to its local variables, which are gone by now, so it must
        // not stay registered.
        cq::Account::SetRelicPlacedListener(nullptr);
    }
};

TEST_F(AccountOps, StoredTimesConvertToTheWallClockAndBack) {
    // A stored time is year, day of the year and milliseconds of that day: 1 February is day 31 +
    // 1 = 32, and 01:02:03 is 3600 + 120 + 3 = 3723 s.
    cq::SerializableTime t(2017, 32, 3723000);
    EXPECT_EQ(t.ToWallClock(), kMoment);
    // Stored times hold whole seconds; the extra 999 ms are dropped, not rounded up.
    EXPECT_EQ(cq::SerializableTime::FromWallClock(kMoment + 999), t);
    EXPECT_EQ(*cq::SerializableTime::Now(), t);
    // The edges of the calendar: the last second of a leap year, 29 February 2000 as day 60, a
    // moment before 1970 whose wall clock value is negative, and the first day of the leap year
    // 2400.
    for (auto [y, d, ms] : {std::tuple{2016, 366, 86399000}, {2000, 60, 0}, {1969, 365, 1000}, {2400, 1, 0}}) {
        cq::SerializableTime x(y, d, ms);
        EXPECT_EQ(cq::SerializableTime::FromWallClock(x.ToWallClock()), x) << y << " " << d;
    }
    // FromNow takes seconds. No 29 February lies in these 365 days, so the day number stays 32 and
    // only the year moves on.
    EXPECT_EQ(*cq::SerializableTime::FromNow(86400 * 365), cq::SerializableTime(2018, 32, 3723000));
}

TEST_F(AccountOps, AFreshAccountHasOneBuiltFloorAndOneShard) {
    auto a = cq::Account4::Create();
    EXPECT_EQ(a->coin, 20);
    ASSERT_EQ(a->FloorCount(), 1);
    // Zero means the floor is finished; a floor that does not exist answers -1 instead.
    EXPECT_EQ(a->FloorBuildTime(0), 0);
    EXPECT_TRUE(a->CellUnlocked(0, 0));
    EXPECT_FALSE(a->CellUnlocked(0, 1));
    EXPECT_EQ(a->GetShardCount("shard1"), 1);
    EXPECT_TRUE(a->artifacts->empty());
    EXPECT_TRUE(a->RecipeLevels()->empty());
    EXPECT_TRUE(a->UnlockedArtifactSet()->empty());
    EXPECT_TRUE(a->Checkpoints()->empty());
    EXPECT_TRUE(a->TaskList()->empty());
    // The lists above exist and are empty, while the current hero and the task time are not set at
    // all.
    EXPECT_FALSE(a->CurrentHeroOfArtifactSet());
    EXPECT_FALSE(a->TaskUpdateTime());
    EXPECT_EQ(a->completedTutorial, "");
    EXPECT_EQ(*a->createTime, cq::SerializableTime(2017, 32, 3723000));
}

TEST_F(AccountOps, BuildTimesCountWholeSecondsAndNeverGoNegative) {
    auto a = cq::Account4::Create();
    // The new floor becomes number 1 and takes 2 seconds from the fixed moment.
    a->AddFloor(2);
    eng::Clock::Fix(kMoment + 100);  // 1.9 s before completion
    EXPECT_EQ(a->FloorBuildTime(1), 1);
    eng::Clock::Fix(kMoment + 5000);
    EXPECT_EQ(a->FloorBuildTime(1), 0);
    EXPECT_EQ(a->FloorBuildTime(2), -1);
    EXPECT_EQ(a->FloorBuildTime(-1), -1);

    (*a->buildInfos)[1]->UnlockCell(3, 10);
    // The 7 is a marker: it shows that the call really writes left, both on success and on
    // failure.
    int left = 7;
    EXPECT_TRUE(a->CellUnlocked(1, 3, left));
    EXPECT_EQ(left, 10);
    // The two forms differ while the time runs: with left, a cell being unlocked already counts
    // and reports its 10 seconds; without it, the cell counts only when they are over.
    EXPECT_FALSE(a->CellUnlocked(1, 3));
    for (auto [floor, cell] : {std::pair{1, 4}, {1, 6}, {1, -1}, {5, 0}}) {
        left = 7;
        EXPECT_FALSE(a->CellUnlocked(floor, cell, left)) << floor << "," << cell;
        EXPECT_EQ(left, -1);
    }
    // Unlocking began at +5 s and takes 10 s, so it is over at +15 s and +20 s lies past it.
    eng::Clock::Fix(kMoment + 20000);
    EXPECT_TRUE(a->CellUnlocked(1, 3));
}

TEST_F(AccountOps, ShardsArtifactsAndRecipesCount) {
    auto a = cq::Account4::Create();
    a->AddShard("shard2", 3);
    // Adds to the one shard1 of a fresh account, so 1 + 2 = 3.
    a->AddShard("shard1", 2);
    EXPECT_EQ(a->GetShardCount("shard1"), 3);
    // Returns what was really taken: 5 are asked for, 3 are there, and the count stops at 0.
    EXPECT_EQ(a->UseShard("shard2", 5), 3);
    EXPECT_EQ(a->GetShardCount("shard2"), 0);
    EXPECT_EQ(a->shards->size(), 2u) << "a used-up entry stays";
    EXPECT_EQ(a->UseShard("none", 1), 0);

    a->AddArtifactByShard("sword", 2);
    a->AddArtifactByShard("sword", 1);
    EXPECT_EQ(a->GetArtifactRecord("sword"), 3);
    EXPECT_EQ(a->GetArtifactRecord("shield"), 0);
    // Floor -1 marks an artifact that is owned but not placed.
    EXPECT_EQ(a->artifacts->front()->floor, -1);

    EXPECT_EQ(a->RecipeLevel("r"), 0);
    a->UpgradeRecipe("r");
    a->UpgradeRecipe("r");
    EXPECT_EQ(a->RecipeLevel("r"), 2);
}

TEST_F(AccountOps, PlacingAnArtifactMovesItAndTakesOffWhatStoodThere) {
    auto a = cq::Account4::Create();
    std::vector<std::pair<std::string, int>> events;
    cq::Account::SetRelicPlacedListener([&](const std::string& id, int count) { events.emplace_back(id, count); });
    a->AddArtifactByShard("A", 1);
    a->AddArtifactByShard("B", 1);
    ASSERT_TRUE(a->SetArtifact("B", 0, 2));
    ASSERT_TRUE(a->SetArtifact("A", 0, 2));
    // Records are walked in order: A (first) is put there before B (second) is taken off.
    EXPECT_EQ(events, (std::vector<std::pair<std::string, int>>{{"B", 1}, {"A", 1}, {"B", -1}}));
    EXPECT_EQ((*a->artifacts)[0]->cell, 2);
    EXPECT_EQ((*a->artifacts)[1]->cell, -1);

    events.clear();
    // C is not owned, so nothing is placed and the listener is not called.
    EXPECT_FALSE(a->SetArtifact("C", 0, 4));
    EXPECT_TRUE(events.empty());

    cqtest::LogCapture log;
    // Neither cell 6 nor floor 1 exists on a fresh account. Each refusal logs one line, and A
    // keeps the place it had.
    EXPECT_FALSE(a->SetArtifact("A", 0, 6));
    EXPECT_FALSE(a->SetArtifact("A", 1, 0));
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_NE(log.lines[0].find("failed to set artifact A on floor 0 cell 6"), std::string::npos) << log.lines[0];
    EXPECT_EQ((*a->artifacts)[0]->cell, 2);
}

// Older versions convert step by step; lists stay shared with the source, members the source lacks take
// their initial values.
TEST_F(AccountOps, UpgradesKeepWhatTheSourceHasAndShareItsLists) {
    auto old = std::make_shared<cq::Account2>();
    old->coin = 7;
    old->shards = cq::NewRecordList<cq::StrIntPair>();
    old->SetUnlockedArtifactSet(std::make_shared<std::vector<cq::StoredString>>(1, "set"));
    auto up = std::dynamic_pointer_cast<cq::Account4>(old->Upgrade());
    ASSERT_TRUE(up);
    EXPECT_EQ(up->coin, 7);
    // Compares the pointers, not the contents: both accounts hold the same list, so a change made
    // through one is seen in the other.
    EXPECT_EQ(up->shards, old->shards);
    EXPECT_EQ(up->UnlockedArtifactSet(), old->UnlockedArtifactSet());
    ASSERT_TRUE(up->Checkpoints());
    EXPECT_TRUE(up->Checkpoints()->empty());
    EXPECT_EQ(up->CompToolLevel(), 0);
    EXPECT_TRUE(up->TaskList() && up->TaskList()->empty());
    EXPECT_FALSE(up->TaskUpdateTime());
    EXPECT_FALSE(up->createTime) << "copied from the source, which has none";
    // The newest version ends the chain by returning itself, so Upgrade can be called without
    // asking for the version first.
    EXPECT_EQ(up->Upgrade(), up);

    // Starts from the base version, so the upgrade has to go through the whole chain.
    auto first = std::make_shared<cq::Account>();
    auto up1 = std::dynamic_pointer_cast<cq::Account4>(first->Upgrade());
    ASSERT_TRUE(up1);
    EXPECT_TRUE(up1->RecipeLevels() && up1->RecipeLevels()->empty());
    EXPECT_FALSE(up1->CurrentHeroOfArtifactSet());
    up1->VerifyHeroes(std::vector<cq::ArtifactSetNeed>{});
    // With no sets to check, the hero still changes from unset to an empty name.
    EXPECT_EQ(up1->CurrentHeroOfArtifactSet(), std::optional<std::string>(""));
}

TEST_F(AccountOps, TheHeroCheckFollowsTheArtifacts) {
    auto a = cq::Account4::Create();
    a->AddArtifactByShard("a1", 5);
    a->AddArtifactByShard("a2", 2);
    a->SetUnlockedArtifactSet(std::make_shared<std::vector<cq::StoredString>>(std::vector<cq::StoredString>{"broken", "kept"}));
    a->SetCurrentHeroOfArtifactSet("broken");
    // The account owns five a1 and two a2. That exactly meets "complete", while "broken" fails for
    // want of a3; "kept" is unlocked but not described here at all.
    std::vector<cq::ArtifactSetNeed> sets = {
        {"complete", {{"a1", 5}, {"a2", 2}}},
        {"broken", {{"a1", 5}, {"a3", 1}}},
    };
    a->VerifyHeroes(sets);
    // The unmet set is removed, the undescribed one is left alone and the newly met one is added
    // at the end.
    EXPECT_EQ(*a->UnlockedArtifactSet(), (std::vector<cq::StoredString>{"kept", "complete"}));
    // The current hero belonged to the removed set, so the name is emptied. The second run below
    // shows that a hero whose set is still met stays.
    EXPECT_EQ(a->CurrentHeroOfArtifactSet(), std::optional<std::string>(""));
    a->SetCurrentHeroOfArtifactSet("complete");
    a->VerifyHeroes(sets);
    EXPECT_EQ(a->CurrentHeroOfArtifactSet(), std::optional<std::string>("complete"));
}

}  // namespace
