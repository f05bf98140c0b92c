#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/RuleOwnerCheck.h"
#include "app/SimWorld.h"
#include "engine/archive/Checksum.h"
#include "engine/core/Console.h"
#include "engine/core/Random.h"
#include "engine/render/RecordingCanvas.h"
#include "engine/scene/Engine.h"
#include "game/battle/BattleManager.h"
#include "game/battle/EnemyUnit.h"
#include "game/character/Character.h"
#include "game/character/Inventory.h"
#include "game/command/CommandSeam.h"
#include "game/command/RunDigest.h"
#include "game/command/RunSeeds.h"
#include "game/command/SimBot.h"
#include "game/data/DataManager.h"
#include "game/dungeon/LevelManager.h"
#include "game/dungeon/MapManager.h"
#include "game/frame/EventNames.h"
#include "game/frame/GameEventDispatcher.h"
#include "game/frame/GameManager.h"
#include "game/rules/GameAction.h"
#include "support/TempDir.h"

namespace {

namespace cmd = cq::cmd;

struct Outcome {
    int status;
    std::string output;
};

Outcome Cragmoor(const std::string& args) {
    const std::string line = (cqtest::BinaryDir() / "cragmoor").string() + " " + args + " 2>&1";
    Outcome r{-1, {}};
    FILE* p = popen(line.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    while (size_t n = fread(buf, 1, sizeof buf, p)) r.output.append(buf, n);
    const int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

cq::LevelManager* Level() { return cq::GameManager::Instance()->LevelManager(); }
cq::MapManager* Map() { return cq::GameManager::Instance()->MapManager(); }
cq::BattleManager* Battle() { return cq::GameManager::Instance()->BattleManager(); }

class SimWorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        cqapp::SimSetup setup;
        setup.contentDir = (cqtest::SourceDir() / "content").string();
        setup.assetsDir = (cqtest::BinaryDir() / "assetbundles").string();
        setup.scratchDir = dir.Path().string();
        std::string error;
        bool usage = false;
        eng::Console::SetMuted(true);
        ASSERT_TRUE(world.Open(setup, error, usage)) << error;
        warnings = eng::Console::AddListener([this](const std::string&, const std::string&, eng::LogType t) {
            if (t == eng::LogType::Warning) ++warned;
        });
    }
    void TearDown() override {
        eng::Console::RemoveListener(warnings);
        eng::Console::SetMuted(false);
    }

    std::string Issue(const cmd::Command& c) {
        const std::string why = world.Seam().Issue(c);
        world.Settle();
        return why;
    }
    void Start(std::uint32_t seed) {
        world.Seam().SetNextRunSeed(seed);
        ASSERT_EQ(Issue(cmd::StartRun{0, 0, 0}), "");
        ASSERT_TRUE(world.Seam().InRun());
    }
    // A face-down room of the floor.
    cmd::TapRoom FaceDown() const {
        const auto& grid = Map()->Grid();
        for (int y = 0; y < grid.Rows(); ++y) {
            int a = 0, b = 0;
            grid.GetEnds(y, a, b);
            for (int x = a; x <= b; ++x)
                if (grid.Get(x, y) && !grid.Get(x, y)->Flipped()) return {x, y};
        }
        return {-1, -1};
    }
    void MakeHeroStrong() {
        cq::Character& hero = *Level()->Player();
        hero.SetSourceBy(cq::AttributeType::HP, 100000);
        Level()->ChangeHP(100000);
        Level()->ChangeAtk(1000);
    }

    cqtest::TempDir dir;
    cqapp::SimWorld world;
    int warnings = -1;
    int warned = 0;
};

// Every rule the rules engine reads has an owner once a run is on its floor, the dungeon screen's and
// the game manager's among them; a rule whose owner has gone is named.
TEST_F(SimWorldTest, EveryRuleHasAnOwnerOnceARunIsOnItsFloor) {
    Start(1);
    if (HasFatalFailure()) return;
    EXPECT_EQ(cqapp::UnownedRulesNow(), std::vector<std::string>{});
    cq::GameAction& rules = cq::GameAction::Instance();
    cq::EventArgsPtr result;
    EXPECT_FALSE(rules.RunCondition("CheckRateApp", nullptr, result)) << "not rated yet";
    rules.RunAction("RateApp", nullptr, nullptr);
    EXPECT_TRUE(rules.RunCondition("CheckRateApp", nullptr, result));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->Int(0), 1);

    rules.UnregisterAction("MCTalk");
    rules.UnregisterCondition("CheckRateApp");
    EXPECT_EQ(cqapp::UnownedRulesNow(), (std::vector<std::string>{"MCTalk (action)", "CheckRateApp (condition)"}));
}

// Every refusal names its reason, is logged once and changes nothing.
TEST_F(SimWorldTest, TheSeamRefusesWhatTheMomentDoesNotAllow) {
    struct Case {
        cmd::Command command;
        std::string reason;
    };
    const std::vector<Case> atHome = {
        {cmd::TapRoom{1, 1}, "no run is in progress"},
        {cmd::UseItem{0, std::nullopt}, "no run is in progress"},
        {cmd::AnswerEvent{1}, "no event dialog is open"},
        {cmd::AnswerAction{}, "no action dialog is open"},
        {cmd::GoHome{}, "no run is in progress"},
        {cmd::StartRun{99, 0, 0}, "world 99 has no record"},
        {cmd::StartRun{0, 50, 0}, "world w1_galleries has no floor 50"},
        {cmd::StartAtCheckpoint{"nowhere"}, "checkpoint nowhere has no record"},
    };
    for (const Case& c : atHome) {
        const int before = warned;
        EXPECT_EQ(Issue(c.command), c.reason) << cmd::Describe(c.command);
        EXPECT_EQ(warned, before + 1) << cmd::Describe(c.command);
    }

    Start(11);
    const cq::Inventory& pack = *Level()->Inventory();
    int empty = 0;
    while (empty < pack.Capacity() && !(*pack[empty]).Empty()) ++empty;
    ASSERT_LT(empty, pack.Capacity());
    const cmd::TapRoom down = FaceDown();
    const std::vector<Case> inRun = {
        {cmd::StartRun{0, 0, 0}, "a run is already in progress"},
        {cmd::TapRoom{-7, -7}, "there is no room (-7, -7)"},
        {down, "room (" + std::to_string(down.x) + ", " + std::to_string(down.y) + ") is face down"},
        {cmd::LongPressRoom{down.x, down.y}, "room (" + std::to_string(down.x) + ", " + std::to_string(down.y) + ") is not face up and unexplored"},
        {cmd::UseItem{empty, std::nullopt}, "slot " + std::to_string(empty) + " is empty"},
        {cmd::DropItem{empty}, "slot " + std::to_string(empty) + " is empty"},
        {cmd::UseItem{99, std::nullopt}, "the pack has no slot 99"},
        {cmd::Craft{9999}, "recipe 9999 has no record"},
    };
    for (const Case& c : inRun) {
        const std::uint64_t digest = cq::RunDigest::Of();
        EXPECT_EQ(Issue(c.command), c.reason) << cmd::Describe(c.command);
        EXPECT_EQ(cq::RunDigest::Of(), digest) << cmd::Describe(c.command);
    }

    // While the floor changes nothing is tapped or used.
    Level()->DelayLoadNextFloor(0, 1);
    EXPECT_EQ(world.Seam().Refusal(cmd::TapRoom{0, 0}), "the floor is changing");
    EXPECT_EQ(world.Seam().Refusal(cmd::UseItem{0, std::nullopt}), "the floor is changing");
    world.Settle();
    EXPECT_EQ(Level()->CurrentLevel(), 1);

    // After death: the tap is refused, the run ends through the result on a later frame.
    Level()->ChangeHP(-100000);
    EXPECT_EQ(world.Seam().Refusal(cmd::TapRoom{0, 0}), "the hero is dead");
    EXPECT_EQ(world.Seam().Refusal(cmd::GoHome{}), "the run is ending");
    EXPECT_TRUE(world.Seam().InRun());
    world.Settle();
    EXPECT_FALSE(world.Seam().InRun());
}

// An item raised on the bus during a floor change is not used (a map scrap is not spent for a change
// that would be refused), and a scene that arrives after its run ended builds no floor.
TEST_F(SimWorldTest, NothingIsUsedWhileTheFloorChangesAndNoFloorOutlivesItsRun) {
    Start(5);
    const cq::Inventory& pack = *Level()->Inventory();
    int used = -1;
    for (int i = 0; i < pack.Capacity() && used < 0; ++i)
        if (!(*pack[i]).Empty()) used = i;
    ASSERT_GE(used, 0) << "the starting kit is empty";
    const auto held = *pack[used];
    Level()->DelayLoadNextFloor(0, 1);
    cq::GameEventDispatcher::Instance()->Call(cq::EventNames::UseItem, cq::EventArgs1Int(used));
    EXPECT_EQ((*pack[used]).cnt, held.cnt);
    Level()->DelayLoadNextFloor(0, 1);  // a second change while one is pending is dropped
    world.Settle();
    EXPECT_EQ(Level()->CurrentLevel(), 1);

    // The floor change is asked, then the run ends before the curtain brings its scene.
    Level()->DelayLoadNextFloor(0, 1);
    ASSERT_EQ(Issue(cmd::GoHome{}), "");
    EXPECT_FALSE(world.Seam().InRun());
    EXPECT_EQ(Level()->LevelAsset(), nullptr);
}

// A floor of the shipped content played by commands from its entrance until its stairs take the hero down.
TEST_F(SimWorldTest, AFloorPlayedByCommandsFromItsEntranceToItsStairs) {
    Start(3);
    MakeHeroStrong();
    cq::SimBot bot(world.Seam());
    int commands = 0;
    while (Level()->CurrentLevel() == 0 && commands < 400) {
        std::optional<cmd::Command> next = bot.Next();
        ASSERT_TRUE(next);
        ASSERT_FALSE(std::holds_alternative<cmd::GoHome>(*next)) << "the bot found no way down after " << commands;
        const std::uint64_t before = cq::RunDigest::Of();
        EXPECT_EQ(Issue(*next), "") << cmd::Describe(*next);
        bot.Observe(*next, cq::RunDigest::Of() != before);
        ++commands;
    }
    EXPECT_EQ(Level()->CurrentLevel(), 1);
    EXPECT_GT(Map()->ExploredTilesInCurrentFloor(), 0);
    EXPECT_EQ(warned, 0);
}

// A blow that kills the hero in the middle of a round: the round plays to its end, taps are refused
// from then on, and the run ends through the result road with the account saved.
TEST_F(SimWorldTest, AHeroDyingMidRoundEndsTheRunThroughTheResult) {
    Start(8);
    MakeHeroStrong();
    cq::SimBot bot(world.Seam());
    auto dialogOpen = [this] { return world.Seam().OpenEventDialog() || world.Seam().OpenActionDialogs() > 0; };
    for (int i = 0; i < 400 && (Battle()->Enemies().empty() || dialogOpen()); ++i) {
        auto next = bot.Next();
        ASSERT_TRUE(next);
        Issue(*next);
    }
    ASSERT_FALSE(Battle()->Enemies().empty()) << "no monster came out";
    const auto& enemy = *Battle()->Enemies().front();
    const cmd::TapRoom fight{enemy.X(), enemy.Y()};
    cq::Character& hero = *Level()->Player();
    Level()->ChangeHP(1 - hero[cq::AttributeType::HP]);
    Level()->ChangeDef(-100000);
    Level()->ChangeAtk(-100000);
    ASSERT_EQ(world.Seam().Issue(fight), "");
    EXPECT_EQ(Battle()->CurrentStep(), cq::BattleManager::BattleStep::None);
    EXPECT_FALSE(hero.IsAlive());
    EXPECT_EQ(world.Seam().Refusal(fight), "the hero is dead");
    EXPECT_TRUE(world.Seam().InRun());
    const auto saved = dir / "data/account.sav";
    std::filesystem::remove(saved);
    world.Settle();
    EXPECT_FALSE(world.Seam().InRun());
    EXPECT_TRUE(std::filesystem::exists(saved));
}

// Drawing the screen every frame (and drawing from the cosmetic stream as decoration does) changes no
// step of a run; the run played second in the same world is the run played first.
TEST_F(SimWorldTest, TheSameSeedPlaysTheSameRunWhetherOrNotTheScreenIsDrawn) {
    std::vector<cqapp::SimStep> quiet, drawn;
    const nlohmann::json a = world.PlayBot(0, 1234, &quiet);
    eng::RecordingCanvas canvas;
    world.SetFrameHook([&canvas] {
        eng::Engine::Draw(canvas);
        eng::CosmeticRandom::Value();
    });
    const nlohmann::json b = world.PlayBot(0, 1234, &drawn);
    EXPECT_EQ(a, b);
    ASSERT_EQ(quiet.size(), drawn.size());
    for (std::size_t i = 0; i < quiet.size(); ++i) EXPECT_EQ(quiet[i].digest, drawn[i].digest) << "step " << i;
    EXPECT_GT(quiet.size(), 5u);
}

// Run i of a game has the seed the game draws i-th, so a worker can start any run without the others.
TEST(RunSeeds, AnIndexedRunSeedIsTheOneTheGameDraws) {
    for (std::uint64_t game : {0ull, 1ull, 0xFFFFFFFFFFFFFFFFull}) {
        cq::RunSeeds::SeedGame(game);
        std::vector<std::uint32_t> drawn;
        for (std::uint64_t i = 0; i < 6; ++i) {
            drawn.push_back(cq::RunSeeds::DrawRunSeed());
            EXPECT_EQ(drawn.back(), cq::RunSeeds::RunSeed(game, i)) << game << " run " << i;
        }
        std::sort(drawn.begin(), drawn.end());
        EXPECT_EQ(std::unique(drawn.begin(), drawn.end()), drawn.end()) << game;
    }
}

TEST(SimCommand, BadOptionsAreUsageErrors) {
    for (const char* args : {"--runs 0", "--runs many", "--jobs 0", "--jobs 65", "--seed -1", "--bogus",
                             "--record a.json --replay b.json", "--record a.json --jobs 2", "--runs",
                             "--content /no/such/folder", "--hero nobody --runs 1", "--world nowhere --runs 1",
                             "--career 2 --world w1_galleries", "--shots out", "--through-screen --record a.json",
                             "--profile legend", "--no-light-items --runs 1", "--profile full --through-screen",
                             "--from-title --runs 1", "--through-screen --from-title --jobs 2"}) {
        const Outcome r = Cragmoor(std::string("sim ") + args);
        EXPECT_EQ(r.status, 2) << args << "\n" << r.output;
        EXPECT_NE(r.output.find("cragmoor sim:"), std::string::npos) << args;
    }
}

// The starting account of --data-dir is only read: one that cannot be read stops the runs and stays as it was.
TEST(SimCommand, AnUnreadableStartingAccountStopsTheRunsAndIsLeftAlone) {
    cqtest::TempDir dir;
    cqtest::WriteFile(dir / "account.sav", "not an account");
    const Outcome r = Cragmoor("sim --runs 1 --seed 1 --data-dir " + dir.Path().string());
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("account.sav: not a readable account"), std::string::npos) << r.output;
    EXPECT_EQ(cqtest::ReadFile(dir / "account.sav"), "not an account");
    int files = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.Path())) files += e.is_regular_file();
    EXPECT_EQ(files, 1);
}

// Worker processes give the output of one; another seed gives other floors.
TEST(SimCommand, JobsChangeNothingAndSeedsChangeTheFloors) {
    const Outcome one = Cragmoor("sim --runs 12 --seed 3 --json");
    const Outcome three = Cragmoor("sim --runs 12 --seed 3 --json --jobs 3");
    const Outcome other = Cragmoor("sim --runs 12 --seed 4 --json");
    ASSERT_EQ(one.status, 0) << one.output;
    EXPECT_EQ(one.output, three.output);
    ASSERT_EQ(other.status, 0) << other.output;
    EXPECT_NE(one.output, other.output);
    EXPECT_NE(one.output.find("\"summary\""), std::string::npos);
    EXPECT_EQ(one.output.find("\"errors\":1"), std::string::npos);
}

// The balance profiles: the same output from any number of jobs; a hero with every relic placed and the
// best suit goes deeper and earns more than a fresh one; each report says what the balance figures need.
TEST(SimCommand, BalanceProfilesPlayTheBalancePolicyFromTheirOwnAccounts) {
    const Outcome fresh = Cragmoor("sim --runs 24 --seed 5 --json --profile fresh");
    const Outcome fresh3 = Cragmoor("sim --runs 24 --seed 5 --json --profile fresh --jobs 3");
    const Outcome full = Cragmoor("sim --runs 24 --seed 5 --json --profile full --hero h_magpie");
    ASSERT_EQ(fresh.status, 0) << fresh.output;
    ASSERT_EQ(full.status, 0) << full.output;
    EXPECT_EQ(fresh.output, fresh3.output);
    auto summary = [](const std::string& out) {
        std::istringstream lines(out);
        nlohmann::json last;
        for (std::string line; std::getline(lines, line);) {
            const nlohmann::json j = nlohmann::json::parse(line);
            if (j.contains("summary")) last = j["summary"];
            else if (j.value("end", "") == "death") {
                EXPECT_TRUE(j.contains("cause")) << line;
            }
            if (j.contains("run")) {
                EXPECT_TRUE(j.contains("rounds") && j.contains("fights") && j.contains("checks") && j.contains("darkFloor")) << line;
            }
        }
        return last;
    };
    const nlohmann::json f = summary(fresh.output), g = summary(full.output);
    EXPECT_GT(g["floor"]["median"].get<int>(), f["floor"]["median"].get<int>());
    EXPECT_GT(g["coins"]["median"].get<int>(), f["coins"]["median"].get<int>());
    EXPECT_EQ(g["hero"], "h_magpie") << "every set's hero is unlocked on the full profile";
}

// A fresh player from the title goes through every tutorial step by taps on the tutorial's own controls,
// and the next run starts from the home's play button with the account the tutorial left.
TEST(SimCommand, FromTheTitleTheTutorialIsPlayedByTapsBeforeTheRuns) {
    cqtest::TempDir dir;
    const Outcome r = Cragmoor("sim --through-screen --from-title --runs 2 --seed 1 --json --shots " + (dir / "shots").string());
    ASSERT_EQ(r.status, 0) << r.output;
    std::vector<nlohmann::json> runs;
    std::size_t at = 0;
    while (at < r.output.size()) {
        const std::size_t nl = r.output.find('\n', at);
        const auto j = nlohmann::json::parse(r.output.substr(at, nl - at), nullptr, false);
        at = nl == std::string::npos ? r.output.size() : nl + 1;
        if (j.is_object() && j.contains("run")) runs.push_back(j);
    }
    ASSERT_EQ(runs.size(), 2u) << r.output;
    EXPECT_EQ(runs[0]["tutorial"], runs[0]["tutorialSteps"]) << runs[0].dump();
    for (const auto& run : runs) {
        EXPECT_EQ(run["errors"], 0) << run.dump();
        EXPECT_NE(run["end"], "stuck") << run.dump();
    }
    for (const char* shot : {"title", "tutorial_00", "tutorial_13", "home", "run1_result"})
        EXPECT_TRUE(std::filesystem::exists(dir / "shots" / (std::string(shot) + ".png"))) << shot;
}

// A run given a world starts on that world's first floor, as deep as the road down to it (task worlds,
// off the road, from the top), with the monsters of that depth.
TEST(SimCommand, ARunStartsOnTheFirstFloorOfItsWorld) {
    for (const auto& [world, first] : {std::pair<const char*, int>{"w2_saltdeeps", 6}, {"w6_embervault", 26},
                                       {"w7_heartfire", 36}, {"tw_b", 1}}) {
        const Outcome r = Cragmoor(std::string("sim --runs 1 --seed 5 --json --world ") + world);
        ASSERT_EQ(r.status, 0) << world << "\n" << r.output;
        const nlohmann::json run = nlohmann::json::parse(r.output.substr(0, r.output.find('\n')));
        EXPECT_GE(run["floor"].get<int>(), first) << world << "\n" << r.output;
        EXPECT_EQ(run["floor"].get<int>() - run["floors"].get<int>() + 1, first) << world << "\n" << r.output;
        EXPECT_EQ(r.output.find("\"errors\":1"), std::string::npos) << world;
    }
}

// The bot played by taps on the drawn screen, with every animation, ends each seeded run as it does
// through the seam, and keeps a picture of each floor it reaches and of the result.
TEST(SimCommand, ThroughTheScreenTheRunsEndAsThroughTheSeam) {
    cqtest::TempDir dir;
    const std::string shots = (dir / "shots").string();
    // Seed 6: one run that ends in death, one that leaves by the quit dialog.
    const Outcome seam = Cragmoor("sim --runs 2 --seed 6 --json");
    const Outcome screen = Cragmoor("sim --through-screen --runs 2 --seed 6 --json --jobs 2 --shots " + shots);
    ASSERT_EQ(seam.status, 0) << seam.output;
    ASSERT_EQ(screen.status, 0) << screen.output;
    auto reports = [](const std::string& output) {
        std::vector<nlohmann::json> runs;
        std::size_t at = 0;
        while (at < output.size()) {
            const std::size_t nl = output.find('\n', at);
            const auto j = nlohmann::json::parse(output.substr(at, nl - at), nullptr, false);
            at = nl == std::string::npos ? output.size() : nl + 1;
            if (j.is_object() && j.contains("run")) runs.push_back(j);
        }
        return runs;
    };
    const auto bySeam = reports(seam.output);
    const auto byScreen = reports(screen.output);
    ASSERT_EQ(bySeam.size(), 2u);
    ASSERT_EQ(byScreen.size(), 2u);
    for (std::size_t i = 0; i < bySeam.size(); ++i) {
        for (const char* k : {"end", "world", "floor", "rooms", "kills", "coins", "shards"})
            EXPECT_EQ(byScreen[i][k], bySeam[i][k]) << "run " << i << ": " << k << "\n" << byScreen[i].dump();
        EXPECT_EQ(byScreen[i]["errors"], 0) << byScreen[i].dump();
        const std::string name = "run" + std::to_string(i) + "_";
        EXPECT_TRUE(std::filesystem::exists(dir / "shots" / (name + "floor1.png"))) << name;
        EXPECT_TRUE(std::filesystem::exists(dir / "shots" / (name + "result.png"))) << name;
    }
}

// A recording replays to its digests; an edited, truncated or foreign recording is refused in one line.
TEST(SimCommand, RecordingsReplayAndDamagedOnesAreRefused) {
    cqtest::TempDir dir;
    const std::string file = (dir / "run.json").string();
    ASSERT_EQ(Cragmoor("sim --runs 2 --seed 9 --record " + file).status, 0);
    const Outcome ok = Cragmoor("sim --replay " + file);
    EXPECT_EQ(ok.status, 0) << ok.output;

    const std::string text = cqtest::ReadFile(file);
    nlohmann::json recording = nlohmann::json::parse(text);
    auto write = [&](const std::string& name, const std::string& bytes) {
        cqtest::WriteFile(dir / name, bytes);
        return Cragmoor("sim --replay " + (dir / name).string());
    };
    nlohmann::json edited = recording;
    edited["body"]["runs"][0]["steps"][1]["do"] = "pass";
    nlohmann::json foreign = recording;
    foreign["body"]["content"] = std::string(32, '0');
    foreign["check"] = eng::Xxh128(foreign["body"].dump()).ToString();
    nlohmann::json drifted = recording;
    auto& steps = drifted["body"]["runs"][0]["steps"];
    steps[steps.size() / 2]["digest"] = std::string(16, 'f');
    drifted["check"] = eng::Xxh128(drifted["body"].dump()).ToString();
    struct Case {
        const char* name;
        std::string bytes;
        const char* says;
    };
    for (const Case& c : {Case{"edited.json", edited.dump(), "edited"}, Case{"cut.json", text.substr(0, text.size() / 2), "truncated"},
                          Case{"foreign.json", foreign.dump(), "other content"}, Case{"drift.json", drifted.dump(), "recorded ffff"}}) {
        const Outcome r = write(c.name, c.bytes);
        EXPECT_EQ(r.status, 1) << c.name << "\n" << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << c.name << "\n" << r.output;
        EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << c.name << "\n" << r.output;
    }
}

// The committed recordings of the shipped content still replay step for step.
TEST(SimCommand, CommittedReplaysStillMatch) {
    int replays = 0;
    for (const auto& e : std::filesystem::directory_iterator(cqtest::SourceDir() / "tests/replays")) {
        if (e.path().extension() != ".json") continue;
        ++replays;
        const Outcome r = Cragmoor("sim --replay " + e.path().string());
        EXPECT_EQ(r.status, 0) << e.path() << "\n" << r.output;
    }
    EXPECT_GT(replays, 0);
}

}  // namespace
