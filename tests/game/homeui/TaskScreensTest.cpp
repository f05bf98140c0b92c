/*
 * Follows tasks from the board through a run to the result panel, with the account as the state
 * that ties the steps together. A test first shapes the account's shards or finish marks, then
 * opens a panel and compares its texts, buttons and seals with the data rows behind the task. The
 * longer test also enters a run, feeds the quest's count by hand and closes the result, and the
 * old run has to be gone before the next begins.
 */
#include <gtest/gtest.h>

#include "HomeUiWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/dungeon/QuestManager.h"
#include "game/frame/EventNames.h"
#include "game/home/HomeComponents.h"
#include "game/home/TasksManager.h"
#include "game/homeui/UITaskElement.h"
#include "game/homeui/UITasks.h"
#include "game/homeui/UITasksResult.h"

namespace {

using cq::EventNames;

// The home screens' world with the task manager, whose list the board shows.
class TaskScreens : public homeuitest::HomeUiWorld {
protected:
    void SetUp() override {
        cq::RegisterHomeComponents();
        HomeUiWorld::SetUp();
        // A failed ASSERT in the base SetUp only leaves that function, so without this check the
        // lines below would go on with a world that is half built.
        if (HasFatalFailure()) return;
        ASSERT_TRUE(cq::GameManager::Instance()->TasksManager());
        ASSERT_EQ(Account()->TaskList()->size(), 3u);
    }
    std::vector<cqtest::RunManager> Managers() const override {
        auto managers = cqtest::RunManagers();
        managers.push_back({"Tasks", "TasksManager", "_tasksManager"});
        return managers;
    }
    // Returns the account's own entry by reference, so SetIsFinish through it changes what the
    // board reads. The index is not checked; SetUp has asserted three tasks, so 0 to 2 are valid.
    cq::TaskStruct& Task(int i) { return *(*Account()->TaskList())[static_cast<std::size_t>(i)]; }
    const cq::TaskItemInfo& Row(int i) { return *Data()->GetData<cq::TaskItemInfo>(Id<cq::TaskItemInfo>(*Task(i).taskKey)); }
    const cq::TaskLevelItemInfo& TaskLevel(int i) {
        return *Data()->GetData<cq::TaskLevelItemInfo>(Id<cq::TaskLevelItemInfo>(*Task(i).taskLevelKey));
    }
};

// A finished task shows its seal and a go button that cannot be used, even with shards enough; an open
// one can be entered only while the shards reach its price.
TEST_F(TaskScreens, BoardShowsSealsPricesAndStars) {
    const std::string shard = TaskLevel(1).shardType;
    // SetShards uses up what is held before adding, so the balance is exactly the price, the
    // lowest that still opens the task.
    SetShards(shard, TaskLevel(1).shardCount);
    Task(0).SetIsFinish(true);
    auto* board = Show<cq::UITasks>("tasks");
    ASSERT_TRUE(board);
    const auto& elements = board->Elements();
    ASSERT_EQ(elements.size(), 3u);
    EXPECT_TRUE(elements[0]->SealShown());
    EXPECT_FALSE(elements[0]->GoUsable()) << "a finished task cannot be entered again";
    EXPECT_FALSE(elements[1]->SealShown());
    EXPECT_TRUE(elements[1]->GoUsable());
    EXPECT_EQ(elements[1]->tShardCount->text, std::to_string(TaskLevel(1).shardCount));
    // Each active star adds 1, so a diff of 2 needs exactly two of them lit.
    int stars = 0;
    for (auto* star : elements[1]->gStars) stars += star->ActiveSelf();
    EXPECT_EQ(stars, Task(1).diff);
    EXPECT_EQ(elements[1]->tTargetCount->text, "x" + std::to_string(Row(1).targetCount));

    SetShards(shard, TaskLevel(1).shardCount - 1);
    board->Refresh();
    EXPECT_FALSE(elements[1]->GoUsable()) << "one shard short";
}

// The board's go button pays the entry and starts the task run; the result then shows what the run
// counted: short of the target, the count in red, "0" as reward and nothing granted; reached at a normal
// end, the count in green and the reward granted once. Closing the result ends the run.
TEST_F(TaskScreens, TaskRoadFromBoardToResult) {
    // Task 0 fails first and succeeds last: a failed run must leave it open to enter again, while
    // a finished one could not be entered.
    struct Case {
        int task;
        bool reached;
    } cases[] = {{0, false}, {1, true}, {0, true}};
    log.Listen(EventNames::ExitLevel);
    for (const auto& c : cases) {
        const cq::TaskLevelItemInfo& level = TaskLevel(c.task);
        const cq::TaskItemInfo& row = Row(c.task);
        SetShards(level.shardType, level.shardCount);
        auto* board = Show<cq::UITasks>("tasks");
        ASSERT_TRUE(board);
        board->Elements()[static_cast<std::size_t>(c.task)]->GoBtnClick(c.task);
        EXPECT_EQ(Account()->GetShardCount(level.shardType), 0) << "the entry is paid";
        ASSERT_TRUE(FramesUntil([] { return Level() && Level()->Player() && Level()->Quest(); }));
        cq::QuestManager* quest = Level()->Quest();
        quest->AddCount(c.reached ? row.targetCount : row.targetCount - 1);
        if (c.reached) quest->SetIsNormal();

        // Balances are read after the entry is paid and before the result opens, so the difference
        // is the reward alone, even if entry and reward use the same shard.
        const int coins = Account()->coin;
        const auto slot = static_cast<std::size_t>(row.rewardType);
        const std::string rewardShard = row.rewardType == cq::RewardType::Shards ? level.reward[slot].key : "";
        const int shardsBefore = rewardShard.empty() ? 0 : Account()->GetShardCount(rewardShard);
        auto* result = Show<cq::UITasksResult>("taskresult");
        ASSERT_TRUE(result);
        const int count = c.reached ? row.targetCount : row.targetCount - 1;
        EXPECT_EQ(result->IsWin(), c.reached);
        EXPECT_EQ(result->targetCount->text, std::string(c.reached ? "<color=#5edb4dff>" : "<color=#cc2c2cff>") +
                                                 std::to_string(count) + "</color>/" + std::to_string(row.targetCount));
        EXPECT_EQ(result->rewardCount->text, c.reached ? std::to_string(level.reward[slot].val) : "0");
        EXPECT_EQ(result->succ->ActiveSelf(), c.reached);
        EXPECT_EQ(result->fail->ActiveSelf(), !c.reached);
        // With a reward of 50 and 100 coins held, a reached target must give 150 and a missed one
        // must stay at 100.
        const int granted = c.reached ? level.reward[slot].val : 0;
        if (rewardShard.empty()) EXPECT_EQ(Account()->coin, coins + granted);
        else EXPECT_EQ(Account()->GetShardCount(rewardShard), shardsBefore + granted);
        EXPECT_EQ(Task(c.task).IsFinish(), c.reached);

        log.lines.clear();
        UI()->CloseUI(result->Object());
        Frames(2);
        EXPECT_EQ(log.Of(EventNames::ExitLevel).size(), 1u) << "closing the result ends the run";
        // Without this wait, the next pass could take the old run's player and quest for its own.
        ASSERT_TRUE(FramesUntil([] { return !Level()->Player(); }));
        Bus()->Call(EventNames::LoadHome, cq::EventArgs1Int(0));
        Settle();
        if (c.reached) {
            board = Show<cq::UITasks>("tasks");
            EXPECT_TRUE(board->Elements()[static_cast<std::size_t>(c.task)]->SealShown());
            UI()->CloseUI(board->Object());
        }
    }
}

}  // namespace
