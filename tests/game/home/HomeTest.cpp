// The home over the wall clock: floors and rooms counting down from the account's moments across restarts
// and clock jumps, the daily task list drawn by kind and difficulty and renewed at 03:00, and a damaged
// home in the save file put right without losing anything.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "support/HomeWorld.h"
#include "game/data/LayerList.h"
#include "game/home/HomeCellController.h"
#include "game/home/HomeClock.h"
#include "game/home/HomeFloorController.h"

namespace {

using cq::EventNames;
using cqtest::HomeWorld;
using cqtest::LocalMs;

// Counts one event's dispatches.
struct Count {
    std::string_view event;
    int heard = 0;
    explicit Count(std::string_view e) : event(e) {
        cq::GameEventDispatcher::Instance()->Register(event, cq::EventHandler::Of(*this), 900);
    }
    ~Count() {
        if (auto* bus = cq::GameEventDispatcher::Instance()) bus->Unregister(event, cq::EventHandler::Of(*this));
    }
    bool operator()(const cq::EventArgs&) { return ++heard, false; }
};

TEST_F(HomeWorld, TimersCountFromTheAccountsMomentsAcrossRestartsAndClockJumps) {
    // Floor 0's rooms clear in 60 s, floor 1 builds in 600 s (the shipped layer table).
    const std::int64_t t0 = LocalMs(2026, 3, 10, 12, 0, 0);
    struct Case {
        const char* name;
        bool videoOnRoom;
        std::int64_t away;  // seconds the clock moved while the game was closed
        int roomLeft;
        int floorLeft;
    };
    const Case cases[] = {
        {"half a minute later", false, 30, 30, 570},
        {"a video takes 300 s off a room with 60 s left", true, 30, 0, 570},
        {"the clock set back a day waits no longer than the whole time", false, -86400, 60, 600},
        {"the clock ten years ahead finishes everything and grants nothing", false, 10LL * 365 * 86400, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(cq::PlayerManager::AccountPath());
        eng::Clock::Fix(t0);
        Start();
        Account().coin = 500;
        Bus()->Call(EventNames::UnlockCell, cq::EventArgs2Int(0, 1));
        Account().AddFloor(600);
        if (c.videoOnRoom) Bus()->Call(EventNames::SpeedupRoom, cq::EventArgs3Int(0, 0, 1));
        Save();
        const int coins = Account().coin;
        const int shards = Account().GetShardCount("shard1");
        Stop();

        eng::Clock::Fix(t0 + c.away * 1000);
        Start();
        Count floorsCompleted(EventNames::FloorCompleted);
        cq::HomeSceneController* home = ShowHome();
        ASSERT_NE(home, nullptr);
        ASSERT_EQ(home->FloorCount(), 2);
        cq::HomeFloorController* floor0 = home->GetFloorController(0);
        cq::HomeFloorController* floor1 = home->GetFloorController(1);
        EXPECT_EQ(floor0->Cell(1)->TimeLeft(), c.roomLeft);
        EXPECT_EQ(floor0->Cell(1)->GetState(), c.roomLeft > 0 ? cq::HomeCellController::State::Clearing
                                                             : cq::HomeCellController::State::Finished);
        EXPECT_EQ(floor1->TimeLeft(), c.floorLeft);
        EXPECT_EQ(floor1->IsBuilding(), c.floorLeft > 0);
        // Shown already built, the floor raises no completion; time alone never pays.
        EXPECT_EQ(floorsCompleted.heard, 0);
        EXPECT_EQ(Account().coin, coins);
        EXPECT_EQ(Account().GetShardCount("shard1"), shards);
        // The account's moment agrees with the screen, so the time left keeps counting down from it.
        eng::Clock::Advance(10'000);
        int left = -1;
        Account().CellUnlocked(0, 1, left);
        EXPECT_EQ(left, std::max(0, c.roomLeft - 10));
        EXPECT_EQ(Account().FloorBuildTime(1), std::max(0, c.floorLeft - 10));
        Stop();
    }
}

TEST_F(HomeWorld, AFloorBuiltWhileShownRaisesItsCompletionAndShowsItsRooms) {
    Start();
    Account().AddFloor(2);
    Count floorsCompleted(EventNames::FloorCompleted);
    cq::HomeSceneController* home = ShowHome();
    cq::HomeFloorController* floor = home->GetFloorController(1);
    ASSERT_TRUE(floor->IsBuilding());
    EXPECT_EQ(floor->Cell(0), nullptr);
    EXPECT_EQ(floor->TimeText(), "00:00:02");
    Frames(75);
    EXPECT_FALSE(floor->IsBuilding());
    EXPECT_EQ(floorsCompleted.heard, 1);
    ASSERT_NE(floor->Cell(0), nullptr);
    EXPECT_EQ(floor->Cell(0)->GetState(), cq::HomeCellController::State::Finished);
    EXPECT_TRUE(floor->Cell(1)->CleanButtonShown());
    EXPECT_FALSE(floor->Cell(2)->CleanButtonShown());
}

TEST_F(HomeWorld, TheTaskListIsRenewedAtThreeInTheMorning) {
    struct Renewal {
        std::int64_t now;
        std::int64_t next;
    };
    const Renewal renewals[] = {
        {LocalMs(2026, 3, 10, 2, 59, 59), LocalMs(2026, 3, 10, 3, 0, 0)},
        {LocalMs(2026, 3, 10, 3, 0, 0), LocalMs(2026, 3, 11, 3, 0, 0)},
        {LocalMs(2026, 3, 10, 23, 59, 0), LocalMs(2026, 3, 11, 3, 0, 0)},
        {LocalMs(2026, 12, 31, 5, 0, 0), LocalMs(2027, 1, 1, 3, 0, 0)},
    };
    for (const Renewal& r : renewals) {
        eng::Clock::Fix(r.now);
        const std::int64_t now = cq::SerializableTime::WallClockNow();
        eng::Clock::Fix(r.next);
        EXPECT_EQ(cq::HomeClock::NextRenewal(now), cq::SerializableTime::WallClockNow());
    }

    eng::Clock::Fix(LocalMs(2026, 3, 10, 2, 59, 50));
    Start();
    Count refreshed(EventNames::RefreshAllTasks);
    ASSERT_EQ(Account().TaskList()->size(), 3u);
    EXPECT_EQ(Tasks()->RefreshTime(), "00:00:10");
    Player()->SetTaskStateByKey(*Tasks()->GetTaskStructByIndex(0)->taskKey, true);
    EXPECT_FALSE(Tasks()->IsFinishAllTasks());
    eng::Clock::Advance(9'000);
    EXPECT_EQ(Tasks()->RefreshTime(), "00:00:01");
    EXPECT_EQ(refreshed.heard, 0);
    EXPECT_TRUE(Tasks()->GetTaskStructByIndex(0)->IsFinish());
    eng::Clock::Advance(1'000);
    EXPECT_EQ(Tasks()->RefreshTime(), "00:00:00");
    EXPECT_EQ(refreshed.heard, 1);
    EXPECT_FALSE(Tasks()->GetTaskStructByIndex(0)->IsFinish());
    EXPECT_EQ(Tasks()->RefreshTime(), "24:00:00");

    // A list whose moment lies ahead survives a restart with its flags; one whose moment passed, or that
    // names a task the tables lost, is drawn anew at start.
    Player()->SetTaskStateByKey(*Tasks()->GetTaskStructByIndex(1)->taskKey, true);
    Save();
    Stop();
    eng::Clock::Advance(3'600'000);
    Start();
    EXPECT_TRUE(Tasks()->GetTaskStructByIndex(1)->IsFinish());
    (*Account().TaskList())[2]->taskKey = "t_gone";
    Save();
    Stop();
    Start();
    EXPECT_TRUE(Warned("_taskList[2].taskKey 't_gone'"));
    EXPECT_FALSE(Tasks()->IsMistake());
    EXPECT_FALSE(Tasks()->GetTaskStructByIndex(1)->IsFinish());
    Player()->SetTaskStateByKey(*Tasks()->GetTaskStructByIndex(0)->taskKey, true);
    Save();
    Stop();
    eng::Clock::Advance(2LL * 86'400'000);
    Start();
    EXPECT_FALSE(Tasks()->GetTaskStructByIndex(0)->IsFinish());

    // A clock that was years ahead at the renewal leaves a moment years ahead: once the clock is back, the
    // board counts to the next 03:00 and the list stays as it is.
    const std::int64_t back = eng::Clock::NowMilliseconds();
    eng::Clock::Advance(5LL * 365 * 86'400'000);
    Player()->UpdateTaskList();
    Player()->SetTaskStateByKey(*Tasks()->GetTaskStructByIndex(0)->taskKey, true);
    eng::Clock::Fix(back);
    const int before = refreshed.heard;
    const std::string left = Tasks()->RefreshTime();
    EXPECT_LE(left, "24:00:00");
    EXPECT_EQ(refreshed.heard, before);
    EXPECT_TRUE(Tasks()->GetTaskStructByIndex(0)->IsFinish());
}

TEST_F(HomeWorld, TasksAreDrawnOnePerKindWithADifficultyGrowingWithTheHeroes) {
    Start();
    struct Case {
        int unlocked;
        std::set<int> difficulties;  // what the draws may show with the shipped tables
    };
    // The shipped tables cover difficulties 1 to 9 (every set unlocked, plus one): nine unlocked heroes
    // would draw 5 to 10, and 10 gets the nearest, 9, and a warning.
    const Case cases[] = {{0, {1}}, {1, {1, 2}}, {3, {2, 3, 4}}, {9, {5, 6, 7, 8, 9}}};
    const cq::TasksType kinds[] = {cq::TasksType::ItemTask, cq::TasksType::EventTask, cq::TasksType::MonsterTask};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unlocked);
        auto sets = cq::NewStringList();
        for (int i = 0; i < c.unlocked; ++i) sets->push_back("set" + std::to_string(i));
        Account().SetUnlockedArtifactSet(sets);
        std::set<int> seen;
        for (int draw = 0; draw < 40; ++draw) {
            Player()->UpdateTaskList();
            const auto& list = *Account().TaskList();
            ASSERT_EQ(list.size(), 3u);
            for (std::size_t k = 0; k < list.size(); ++k) {
                const cq::TaskStruct& t = *list[k];
                const auto* task = Data()->GetData<cq::TaskItemInfo>(Data()->GetId<cq::TaskItemInfo>(*t.taskKey));
                const auto* level = Data()->GetData<cq::TaskLevelItemInfo>(Data()->GetId<cq::TaskLevelItemInfo>(*t.taskLevelKey));
                ASSERT_NE(task, nullptr);
                ASSERT_NE(level, nullptr);
                EXPECT_EQ(task->targetType, kinds[k]);
                EXPECT_LE(task->progressMin, t.diff);
                EXPECT_GE(task->progressMax, t.diff);
                EXPECT_EQ(level->questDifficulty, t.diff);
                EXPECT_FALSE(t.IsFinish());
                seen.insert(t.diff);
            }
        }
        EXPECT_EQ(seen, c.difficulties);
        EXPECT_EQ(Warned("fits difficulty"), c.unlocked == 9);
    }
}

TEST_F(HomeWorld, ADamagedHomeIsPutRightWithAWarningNamingTheMember) {
    auto account = cq::Account4::Create();
    account->coin = 77;
    account->AddFloor(600);                                   // floor 1, still building
    (*(*account->buildInfos)[1]->cells)[3]->opened = true;  // two rooms bought before the floor stands
    (*(*account->buildInfos)[1]->cells)[4]->opened = true;
    account->AddFloor(0);
    (*account->buildInfos)[2]->cells->resize(4);            // a floor of four rooms
    (*(*account->buildInfos)[2]->cells)[1].reset();           // and one of them missing
    // ar_pole in a locked room, ar_stub and ar_shears sharing room 0, ar_pole kept twice.
    for (const char* key : {"ar_pole", "ar_stub", "ar_shears", "ar_pole"}) {
        auto r = std::make_shared<cq::Account::ArtifactRecord>();
        r->artifact = std::make_shared<cq::StrIntPair>(key, 1);
        account->artifacts->push_back(r);
    }
    auto& arts = *account->artifacts;
    arts[0]->floor = 0, arts[0]->cell = 1;
    arts[1]->floor = 0, arts[1]->cell = 0;
    arts[2]->floor = 0, arts[2]->cell = 0;
    auto tasks = cq::NewRecordList<cq::TaskStruct>();
    tasks->push_back(std::make_shared<cq::TaskStruct>("t_gone", "tl_1", 1, false));
    tasks->push_back(nullptr);
    account->SetTaskList(tasks);
    account->SetTaskUpdateTime(cq::SerializableTime::FromNow(3600));
    WriteAccount(*account);

    Start();
    Bus()->Call(EventNames::LoadHome, cq::EventArgs());
    for (const char* member : {"buildInfos[1].cells[3].opened", "buildInfos[1].cells[4].opened", "buildInfos[2].cells holds 4 rooms",
                               "buildInfos[2].cells[1] is missing", "artifacts[2] stands on floor 0 cell 0",
                               "artifacts[3] keeps artifact ar_pole a second time", "floor 0 cell 1 is locked",
                               "_taskList[1] is missing", "_taskList[0].taskKey 't_gone'"})
        EXPECT_TRUE(Warned(member)) << member;
    cq::Account4& a = Account();
    // Each room locked again gives back the floor's room price.
    const int price = cq::DataManager::Instance()->GetData<cq::LayerInfo>(1)->gridCost;
    ASSERT_GT(price, 0);
    EXPECT_EQ(a.coin, 77 + 2 * price);
    EXPECT_EQ(a.FloorCount(), 3);
    EXPECT_FALSE(a.CellUnlocked(1, 3));
    EXPECT_FALSE(a.CellUnlocked(1, 4));
    EXPECT_EQ((*a.buildInfos)[2]->cells->size(), 6u);
    EXPECT_EQ(a.GetArtifactRecord("ar_pole"), 2);
    EXPECT_EQ(a.GetArtifactRecord("ar_stub"), 1);
    EXPECT_EQ(a.GetArtifactRecord("ar_shears"), 1);
    int standing = 0;
    for (const auto& r : *a.artifacts) standing += r->floor == 0 && r->cell == 0;
    EXPECT_EQ(standing, 1);
    EXPECT_EQ(a.TaskList()->size(), 3u);
    EXPECT_FALSE(Tasks()->IsMistake());
    // The home shows what was put right.
    cq::HomeSceneController* home = ShowHome();
    EXPECT_EQ(home->GetFloorController(2)->Cell(1)->GetState(), cq::HomeCellController::State::Locked);

    // Once saved, the repaired home is what loads: the price is not given back a second time.
    Save();
    Stop();
    warnings.clear();
    Start();
    EXPECT_EQ(Account().coin, 77 + 2 * price);
    EXPECT_FALSE(Warned("locked again"));
}

}  // namespace
