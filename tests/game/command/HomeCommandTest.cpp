// The home's commands through the seam: each refused with its reason while the home does not allow it,
// carried out through the same events as the home's controls, and written and read as JSON.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/command/CommandSeam.h"
#include "game/data/DataManager.h"
#include "game/data/TaskList.h"
#include "game/save/TaskStruct.h"
#include "support/HomeWorld.h"

namespace {

using cqtest::HomeWorld;
namespace cmd = cq::cmd;

// The cases run in order on one home, and what an accepted command changes stays for the next
// ones. Buying room 1 for 15 is what lets the later speed-up with 4 coins get as far as the price
// check, and what makes the artifact case meet a room that is bought but not cleared. Moving a
// case can therefore change its refusal.
TEST_F(HomeWorld, HomeCommandsAreRefusedWithTheirReasonAndCarriedOutOtherwise) {
    Start();
    cq::CommandSeam seam;
    struct Case {
        cmd::Command command;
        int coins;               // the purse before the command
        const char* refusal;     // empty: carried out
    };
    // A fresh home: floor 0 built with room 0 clear; rooms cost 15 and clear in 60 s; speed-ups cost 5.
    const std::vector<Case> cases = {
        {cmd::BuyFloor{}, 1000, "the rooms of floor 0 are not all cleared"},
        {cmd::BuyRoom{0, 2}, 1000, "room 1 of floor 0 is not cleared yet"},
        {cmd::BuyRoom{0, 0}, 1000, "room 0 of floor 0 is already bought"},
        {cmd::BuyRoom{4, 0}, 1000, "the home has no floor 4"},
        {cmd::BuyRoom{0, 1}, 14, "the room costs 15 coins, 14 owned"},
        {cmd::BuyRoom{0, 1}, 15, ""},
        {cmd::SpeedUp{0, -1, false}, 1000, "floor 0 is already built"},
        {cmd::SpeedUp{0, 2, true}, 1000, "room 2 of floor 0 is not bought"},
        {cmd::SpeedUp{0, 1, false}, 4, "finishing the room costs 5 coins, 4 owned"},
        {cmd::PlaceArtifact{0, 1, "ar_pole"}, 0, "room 1 of floor 0 is not cleared"},
        {cmd::PlaceArtifact{0, 0, "ar_pole"}, 0, "artifact ar_pole is not complete"},
        {cmd::PlaceArtifact{0, 0, "ar_nothing"}, 0, "artifact ar_nothing has no record"},
        {cmd::PlaceArtifact{0, 0, ""}, 0, "no artifact stands in room 0 of floor 0"},
        {cmd::ChooseHero{1}, 0, "hero 1 is not unlocked"},
        {cmd::ChooseHero{0}, 0, "hero 0 is already chosen"},
        {cmd::UpgradeRecipe{0}, 89, "the upgrade costs 90 coins, 89 owned"},
        {cmd::UseShards{0, 0}, 0, "at least one shard is used"},
        {cmd::TakeTask{3}, 0, "the task board has no task 3"},
        {cmd::SpeedUp{0, 1, true}, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(cmd::Describe(c.command));
        // The purse is set anew for each case, so earlier spending does not carry over. The last
        // case starts from 0 coins, which is why a purse of 0 after the loop shows that the video
        // speed-up took nothing.
        Account().coin = c.coins;
        EXPECT_EQ(seam.Issue(c.command), c.refusal);
    }
    // The purchase opened room 1 and the video cleared it at once.
    EXPECT_EQ(Account().coin, 0);
    EXPECT_TRUE(Account().CellUnlocked(0, 1));
}

TEST_F(HomeWorld, APlacedArtifactRaisesTheHeroAndTakingItOffLowersItAgain) {
    Start();
    cq::CommandSeam seam;
    Bus()->Call(cq::EventNames::LoadHome, cq::EventArgs());
    // Read after LoadHome, so whatever that event changes is already part of the baseline. It is a
    // copy and does not follow the hero's later changes.
    const auto before = Player()->GetAttribute();
    Account().AddArtifactByShard("ar_pole", 1);  // complete: it needs one shard, and raises strength by 1
    ASSERT_EQ(seam.Issue(cmd::PlaceArtifact{0, 0, "ar_pole"}), "");
    auto raised = before;
    raised[static_cast<std::size_t>(cq::PlayerAttr::Strength)] += 1;
    // The whole attribute set is compared, so a change to anything besides strength fails too.
    EXPECT_EQ(Player()->GetAttribute(), raised);
    EXPECT_EQ(seam.Issue(cmd::PlaceArtifact{0, 0, "ar_pole"}), "artifact ar_pole already stands there");
    // An empty key takes off what stands in the room. It is accepted here because the room is
    // occupied; on an empty room the same command is refused.
    ASSERT_EQ(seam.Issue(cmd::PlaceArtifact{0, 0, ""}), "");
    EXPECT_EQ(Player()->GetAttribute(), before);
}

TEST_F(HomeWorld, ATakenTaskCostsItsShardsAndAWonOnePaysOnce) {
    // The clock is fixed before Start because the task draw depends on the day.
    eng::Clock::Fix(cqtest::LocalMs(2026, 3, 10, 12, 0, 0));
    Start();
    cq::CommandSeam seam;
    // A fresh player draws difficulty 1: entry 1 "shard1", the coin tasks pay 60 and the shard task 2 shards.
    // Which of the three drawn is a coin task depends on the day's draw.
    int coinTask = -1;
    for (int i = 0; i < 3 && coinTask < 0; ++i) {
        const cq::TaskStruct* drawn = Tasks()->GetTaskStructByIndex(i);
        const cq::DataManager* data = cq::DataManager::Instance();
        // Goes from the task's key to its id and then to its row. An entry without a task or key
        // gives null and is passed over.
        const auto* row = drawn && drawn->taskKey ? data->GetData<cq::TaskItemInfo>(data->GetId<cq::TaskItemInfo>(*drawn->taskKey)) : nullptr;
        if (row && row->rewardType == cq::RewardType::Coin) coinTask = i;
    }
    // The reward of 60 expected below holds for coin tasks, so the test cannot go on without one.
    ASSERT_GE(coinTask, 0);
    const cq::TaskStruct* task = Tasks()->GetTaskStructByIndex(coinTask);
    const cq::TaskStruct* other = Tasks()->GetTaskStructByIndex(coinTask == 0 ? 1 : 0);
    ASSERT_NE(other, nullptr);
    const int shards = Account().GetShardCount("shard1");
    ASSERT_EQ(seam.Issue(cmd::TakeTask{coinTask}), "");
    Frames(2);
    EXPECT_EQ(Account().GetShardCount("shard1"), shards - 1);
    EXPECT_EQ(Tasks()->CurrentTaskKey(), *task->taskKey);
    // The fresh player's single shard went into the first task (1 - 1 = 0), so the second is
    // refused for its price.
    EXPECT_EQ(seam.Issue(cmd::TakeTask{coinTask == 0 ? 1 : 0}), "task " + *other->taskKey + " costs 1 shard1, 0 owned");

    const cq::TaskItemInfo* info = Tasks()->GetCurrentTaskInfo();
    ASSERT_NE(info, nullptr);
    // One short of the target still yields a result, but a lost one without reward. It does not
    // keep the same task from being won afterwards.
    const auto lost = Tasks()->FinishTask(true, info->targetCount - 1);
    ASSERT_TRUE(lost);
    EXPECT_FALSE(lost->won);
    EXPECT_EQ(lost->reward, 0);
    const int coins = Account().coin;
    // Both calls report a win and a reward of 60, yet the purse grows once: from 100 coins it
    // would end at 160, not 220.
    for (int i = 0; i < 2; ++i) {
        const auto won = Tasks()->FinishTask(true, info->targetCount);
        ASSERT_TRUE(won);
        EXPECT_TRUE(won->won);
        EXPECT_EQ(won->reward, 60);
    }
    EXPECT_EQ(Account().coin, coins + 60);
    EXPECT_TRUE(Player()->GetTaskByKey(info->key)->IsFinish());
    // With a shard in hand again the entry price of 1 is covered, so the refusal that follows
    // comes from the finished task and not from the price.
    Account().AddShard("shard1", 1);
    EXPECT_EQ(seam.Issue(cmd::TakeTask{coinTask}), "task " + info->key + " is already done");
    Bus()->Call(cq::EventNames::LoadHome, cq::EventArgs());
    // Once the home has loaded again there is no result at all, unlike the lost run above, which
    // returned one with `won` false.
    EXPECT_FALSE(Tasks()->FinishTask(true, 99));
}

// The list is kept by hand, so a new home command has to be added here to be covered. It includes
// the special values: cell -1, which means the floor itself, both settings of `video`, and the
// empty artifact key.
TEST(HomeCommands, EveryHomeCommandTravelsAsJson) {
    const std::vector<cmd::Command> commands = {
        cmd::BuyFloor{}, cmd::BuyRoom{2, 3}, cmd::SpeedUp{1, -1, true}, cmd::SpeedUp{1, 4, false},
        cmd::PlaceArtifact{0, 5, "ar_pole"}, cmd::PlaceArtifact{0, 5, ""}, cmd::UseShards{0, 3},
        cmd::ChooseHero{1}, cmd::UpgradeRecipe{2}, cmd::TakeTask{1},
    };
    for (const cmd::Command& c : commands) {
        std::string error;
        const auto back = cmd::FromJson(cmd::ToJson(c), error);
        ASSERT_TRUE(back) << error;
        // The two commands are compared through their JSON form; the index check below adds that
        // the same kind of command came back.
        EXPECT_EQ(cmd::ToJson(*back), cmd::ToJson(c));
        EXPECT_EQ(back->index(), c.index());
    }
    std::string error;
    // A string is not converted to a bool, even one that reads like a yes.
    EXPECT_FALSE(cmd::FromJson({{"do", "speedUp"}, {"floor", 0}, {"cell", 1}, {"video", "yes"}}, error));
    EXPECT_EQ(error, "field 'video' must be true or false");
    // Leaving the artifact out is an error, whereas an empty string is valid and travels in the
    // list above. Taking an artifact off must therefore be written out explicitly.
    EXPECT_FALSE(cmd::FromJson({{"do", "place"}, {"floor", 0}, {"cell", 1}}, error));
    EXPECT_EQ(error, "field 'artifact' must be a string");
}

}  // namespace
