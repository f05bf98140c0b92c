#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RunFixture.h"
#include "engine/core/Random.h"
#include "game/character/Character.h"
#include "game/character/Equipment.h"
#include "game/character/Inventory.h"
#include "game/dungeon/RoomDressing.h"
#include "game/save/AccountIOHandler.h"
#include "engine/core/Console.h"

namespace {

using cq::AttributeType;
using cq::EventNames;

class Run : public dungeontest::RunWorld {};

// The first world from home: its scene comes up, each of its floors is built from a deck of its own
// floor position and dressed, the way down goes through the floor-change road (the curtain's relay of
// SwitchSceneInDungeon as LoadSceneInDungeon), and leaving hands the run's coins and records to the account,
// which the next entry into the home writes to the save file.
TEST_F(Run, StarterWorldFromHomeDownItsFloorsAndBackToTheAccount) {
    eng::Random::Seed(5);
    RelayLoads();
    for (auto n : {EventNames::PlayerInitialized, EventNames::EnterFloor, EventNames::SwitchSceneInDungeon,
                   EventNames::FinishSwitchSceneAnimation, EventNames::EnterHome})
        log.Listen(n);
    const int world = Id<cq::LevelInfo>("w1_galleries");
    ASSERT_EQ(world, 0);
    const int coinsBefore = Player()->Account()->coin;
    StartRun(world, 0, 0);
    ASSERT_TRUE(Level()->Player());
    EXPECT_EQ(eng::SceneManager::GetActiveScene()->Name(), "dungeon_galleries");
    ASSERT_GE(log.lines.size(), 3u);
    EXPECT_EQ(log.lines[0], "PlayerInitialized()");
    EXPECT_EQ(log.lines.back(), "FinishSwitchSceneAnimation()");
    // The hero's kit went in before the hooks: no AddItem for it, but it is there.
    EXPECT_EQ(Level()->GetInventoryItemCount(Id<cq::InventoryItemInfo>("it_torch")), 1);
    EXPECT_EQ(Level()->Light(), 32);
    EXPECT_EQ(Level()->LightMax(), 50);
    EXPECT_EQ(Level()->HPMax(), 24 + 2 * 3);

    const cq::LevelInfo* info = Level()->GetLevelInfo();
    ASSERT_TRUE(info);
    for (int floor = 0; floor < info->depth; ++floor) {
        SCOPED_TRACE(floor);
        EXPECT_EQ(Level()->CurrentLevel(), floor);
        EXPECT_EQ(Level()->LevelInCurrentWorld(), floor % info->depth);
        EXPECT_EQ(Level()->TileProtection(), 0);
        // The floor's layout is one of the entries of its deck group, and every node is dressed.
        const auto& group = info->decks[static_cast<std::size_t>(floor % info->decks.size())].decks;
        eng::GameObject* layout = Level()->LevelAsset();
        ASSERT_TRUE(layout);
        EXPECT_TRUE(std::any_of(group.begin(), group.end(), [&](const auto& e) { return e.key == layout->Name(); }))
            << layout->Name();
        std::vector<cq::TileController*> nodes;
        layout->GetComponentsInChildren(nodes, true);
        ASSERT_FALSE(nodes.empty());
        int open = 0;
        for (auto* n : nodes) {
            ASSERT_TRUE(n->Room());
            auto* dressing = n->Room()->GetComponent<cq::RoomDressing>();
            ASSERT_TRUE(dressing);
            EXPECT_EQ(dressing->blocked, n->_blocked);
            EXPECT_EQ(n->Room()->Parent(), n->Object());
            open += n->_blocked ? 0 : 1;
        }
        EXPECT_EQ(Map()->TilesInCurrentFloor(), open);
        EXPECT_GE(Map()->ExploredTilesInCurrentFloor(), 1) << "the entrances were entered";
        EXPECT_NE(std::find(log.lines.begin(), log.lines.end(),
                            "EnterFloor(" + layout->Name() + "," + std::to_string(floor) + ")"), log.lines.end());
        if (floor == info->depth - 1) break;
        GoDown(0.5f, 1);
    }
    // Floors of one world keep its scene, so no switch names one.
    EXPECT_EQ(std::count(log.lines.begin(), log.lines.end(), "SwitchSceneInDungeon()"), info->depth - 1);

    Level()->ChangeCoin(7, false);
    const int tiles = Map()->ExploredTile();
    const int shardsBefore = Player()->Account()->GetShardCount("shard1");
    Level()->GetShard(Id<cq::ShardInfo>("shard1"), 2);
    Bus()->Call(EventNames::ExitLevel);
    EXPECT_EQ(log.lines.back(), "EnterHome(0)");
    EXPECT_FALSE(Level()->Player());
    EXPECT_FALSE(Level()->LevelAsset());
    EXPECT_EQ(Map()->ExploredTile(), 0);
    const cq::Account4* account = Player()->Account();
    EXPECT_EQ(account->coin, coinsBefore + 7);
    EXPECT_EQ(account->bestFloors, info->depth - 1);
    EXPECT_EQ(account->bestRooms, tiles);
    EXPECT_EQ(account->GetShardCount("shard1"), shardsBefore + 2);
    // A second exit has nothing left to pay out.
    Bus()->Call(EventNames::ExitLevel);
    EXPECT_EQ(Player()->Account()->coin, coinsBefore + 7);

    Bus()->Call(EventNames::LoadHome, cq::EventArgs1Int(0));
    auto saved = cq::AccountIOHandler::DeserializeFromFile(cq::PlayerManager::AccountPath());
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->coin, coinsBefore + 7);
    EXPECT_EQ(saved->bestFloors, info->depth - 1);
    EXPECT_EQ(saved->GetShardCount("shard1"), shardsBefore + 2);
}

// A world of the test's own: every row field the level table reads, one deck group per floor position.
std::string WorldRow(const std::string& key, const std::string& scene, int depth, const std::string& next,
                     const std::string& layout = "lay_gallery_5x6", const std::string& deck = "d_w1") {
    nlohmann::json row = {{"key", key}, {"sceneName", scene}, {"builderName", "galleries"}, {"depth", depth},
                          {"nextWorld", next}, {"MonsterStartLevel", 1}, {"MonsterLevelup", 5}, {"HpLevelup", 1},
                          {"AtkLevelup", 1}, {"DefLevelup", 1},
                          {"deckNames", {{{"decks", {{{"key", layout}, {"val", deck}}}}}}}};
    return row.dump();
}

class Worlds : public Run {
protected:
    void SetUp() override {
        Run::SetUp();
        // A second dungeon scene, whose floors hang under its own card map.
        eng::SceneManager::AddSceneData("dungeon_other", nlohmann::json::parse(R"({"objects": [
            {"name": "Level", "components": [{"type": "LevelAssetFinder", "_cardMapRoot": {"ref": "Level/CardMap"}}],
             "children": [{"name": "CardMap"}]}]})"), "dungeon_other");
        cq::ContentReport report;
        Data()->LoadTable("LevelList", "[" + WorldRow("wa", "dungeon_galleries", 3, "wb") + "," +
                                           WorldRow("wb", "dungeon_other", 2, "wb") + "," +
                                           WorldRow("wc", "dungeon_galleries", 3, "wd") + "," +
                                           WorldRow("wd", "dungeon_galleries", 2, "wd") + "," +
                                           WorldRow("wbad", "dungeon_galleries", 1, "wa", "lay_nowhere") + "," +
                                           WorldRow("wnodeck", "dungeon_galleries", 1, "wa", "lay_gallery_5x6", "d_gone") + "," +
                                           WorldRow("wlost", "dungeon_galleries", 1, "w_gone") + "]",
                          "LevelList.json", report);
        for (const auto& f : report.Faults()) ADD_FAILURE() << f.Line();
        RelayLoads();
    }
};

// Going down over a world boundary, with one step and with two: each single step checks the boundary,
// and the switch names the next world's scene only when it differs.
TEST_F(Worlds, BoundariesWithOneAndTwoSteps) {
    struct Case { const char* world; int offset; int delta; const char* scene; const char* toWorld; int toOffset; };
    const Case cases[] = {
        {"wa", 2, 1, "dungeon_other", "wb", 0}, {"wa", 1, 2, "dungeon_other", "wb", 0},
        {"wa", 2, 2, "dungeon_other", "wb", 1}, {"wa", 0, 1, "", "wa", 1},
        {"wc", 2, 1, "", "wd", 0},              {"wc", 2, 2, "", "wd", 1},
        {"wb", 1, 2, "", "wb", 1},
    };
    log.Listen(EventNames::SwitchSceneInDungeon);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.world) + " " + std::to_string(c.offset) + "+" + std::to_string(c.delta));
        StartRun(Id<cq::LevelInfo>(c.world), c.offset, 10);
        log.lines.clear();
        GoDown(0.25f, c.delta);
        EXPECT_EQ(log.lines, std::vector<std::string>{"SwitchSceneInDungeon(" + std::string(c.scene) + ")"});
        EXPECT_EQ(Level()->GetLevelInfo()->key, c.toWorld);
        EXPECT_EQ(Level()->LevelInCurrentWorld(), c.toOffset);
        EXPECT_EQ(Level()->CurrentLevel(), 10 + c.delta);
        EXPECT_EQ(Level()->GetRealLevel(), 11 + c.delta);
        const std::string scene = Level()->GetLevelInfo()->scene;
        EXPECT_EQ(eng::SceneManager::GetActiveScene()->Name(), scene);
        ASSERT_TRUE(Level()->LevelAsset());
        EXPECT_EQ(Level()->LevelAsset()->GetScene()->Name(), scene);
        if (scene == "dungeon_other") {
            EXPECT_EQ(Level()->LevelAsset()->Parent()->Name(), "CardMap");
        }
        Bus()->Call(EventNames::ExitLevel);
    }
}

// A second way down used while one is pending (a stairs card, then a map scrap) changes nothing.
TEST_F(Worlds, OneFloorChangeAtATime) {
    log.Listen(EventNames::SwitchSceneInDungeon);
    StartRun(Id<cq::LevelInfo>("wa"), 0, 10);
    log.lines.clear();
    AwaitFloor([&] {
        Level()->DelayLoadNextFloor(0.25f, 1);
        Level()->DelayLoadNextFloor(0.25f, 1);
    });
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(Level()->CurrentLevel(), 11);
    Bus()->Call(EventNames::ExitLevel);
}

// A floor that the content cannot make ends the build with a message naming the world, the floor, the
// deck and the layout; nothing of it stays, and the run ends the way a left run does.
TEST_F(Worlds, AFloorTheContentCannotMakeEndsTheRun) {
    std::vector<std::string> lines;
    const int token = eng::Console::AddListener([&](const std::string& c, const std::string&, eng::LogType) { lines.push_back(c); });
    log.Listen(EventNames::FinishSwitchSceneAnimation);
    log.Listen(EventNames::EnterHome);
    struct Case { const char* world; const char* message; };
    const Case cases[] = {
        {"wbad", "can not build floor 4 (floor 0 of world wbad) with deck d_w1 on layout lay_nowhere: archive layouts holds no layout at Assets/Layouts/lay_nowhere.json"},
        {"wnodeck", "can not build floor 4 (floor 0 of world wnodeck) with deck #-1 on layout lay_gallery_5x6: the deck has no record"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.world);
        lines.clear();
        log.lines.clear();
        Bus()->Call(EventNames::LoadDungeon, cq::EventArgs3Int(Id<cq::LevelInfo>(c.world), 0, 4));
        ASSERT_TRUE(FramesUntil([&] { return !log.lines.empty(); }));
        EXPECT_EQ(log.lines, std::vector<std::string>{"EnterHome(0)"});
        EXPECT_NE(std::find(lines.begin(), lines.end(), std::string("[Err]") + c.message), lines.end())
            << (lines.empty() ? "" : lines.back());
        EXPECT_FALSE(Level()->LevelAsset());
        EXPECT_FALSE(Level()->Player());
    }
    // A world whose next world does not exist stops the descent the same way.
    StartRun(Id<cq::LevelInfo>("wlost"), 0, 0);
    log.lines.clear();
    lines.clear();
    Level()->DelayLoadNextFloor(0, 1);
    ASSERT_TRUE(FramesUntil([&] { return !log.lines.empty(); }));
    EXPECT_EQ(log.lines, std::vector<std::string>{"EnterHome(0)"});
    EXPECT_NE(std::find(lines.begin(), lines.end(), "[Err]can not go down from world wlost: its nextWorld w_gone has no record"),
              lines.end());
    eng::Console::RemoveListener(token);
}

// Every third run that ends since the program started asks for the full-screen advertisement.
TEST_F(Worlds, EveryThirdRunEndsWithAnAdvertisement) {
    int ads = 0;
    cq::DungeonServices::SetInterstitialAd([&] { ++ads; });
    std::vector<int> seen;
    for (int i = 0; i < 4; ++i) {
        StartRun(Id<cq::LevelInfo>("wa"), 0, 0);
        Bus()->Call(EventNames::ExitLevel);
        seen.push_back(ads);
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 0, 1, 1}));
}

class RunState : public Run {
protected:
    void SetUp() override {
        Run::SetUp();
        StartRun(0, 0, 0);
    }
    int Hp() const { return (*Level()->Player())[AttributeType::HP]; }
};

TEST_F(RunState, CoinsWithLuckAndNeverBelowZero) {
    log.Listen(EventNames::CoinChanged);
    // The hero has Luck 1 and a luck factor of 1: one bonus coin on every gain with luck.
    Level()->ChangeCoin(10, true);
    Level()->ChangeCoin(10, false);
    Level()->ChangeCoin(-5, true);
    Level()->ChangeCoin(-50, true);
    Level()->ChangeCoin(0, true);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"CoinChanged(11,11)", "CoinChanged(10,21)", "CoinChanged(-5,16)",
                                                   "CoinChanged(-50,0)", "CoinChanged(0,0)"}));
    EXPECT_EQ(Level()->Coin(), 0);
}

// Light stays within 0 and its capacity; darkness brings "Haunted" (again on every darkening change, which
// refills it) and light takes every buff of its type away.
TEST_F(RunState, LightAndHaunted) {
    for (auto n : {EventNames::LightChanged, EventNames::AddLevelBuff, EventNames::RemoveLevelBuff, EventNames::UpdateLevelBuff})
        log.Listen(n);
    const std::string h = std::to_string(Id<cq::LevelBuffInfo>("Haunted"));
    Level()->ChangeLight(-40);
    Level()->RunLevelBuffs(0, 0);
    Level()->ChangeLight(-1);
    Level()->ChangeLight(2);
    Level()->ChangeLight(2);
    Level()->ChangeLight(100);
    EXPECT_EQ(log.lines, (std::vector<std::string>{
        "LightChanged(-40,0)", "AddLevelBuff(" + h + ",3)", "UpdateLevelBuff()",
        "LightChanged(-1,0)", "AddLevelBuff(" + h + ",3)", "UpdateLevelBuff()",
        "LightChanged(2,2)", "RemoveLevelBuff(" + h + ",3)", "UpdateLevelBuff()",
        "LightChanged(2,4)",
        "LightChanged(100,50)"}));
    EXPECT_TRUE(Level()->LevelBuffs().empty());
    // "Haunted" is added awake: the very next aging step acts (HP 30 x -0.05 - 1 = -2.5, so -3).
    Level()->ChangeLight(-50);
    const int hp = Hp();
    Level()->RunLevelBuffs(0, 0);
    EXPECT_EQ(Hp(), hp - 3);
    EXPECT_EQ(Level()->LevelBuffs().front()->Cost(), 2);
}

// Gear adds its bonuses on and takes them back off; taking gear off never kills.
TEST_F(RunState, EquipmentHooks) {
    for (auto n : {EventNames::Equipped, EventNames::Unequipped, EventNames::HPChanged, EventNames::AtkChanged,
                   EventNames::DefChanged, EventNames::Durability})
        log.Listen(n);
    Level()->CostDurabilityByBattle(1);
    EXPECT_TRUE(log.lines.empty()) << "nothing worn, nothing worn down";

    const int eye = Id<cq::EquipmentInfo>("eq_ward_eye");  // trinket, HP +6, durability 25
    const std::string e = std::to_string(eye);
    ASSERT_TRUE(Level()->Equipment()->Equip(eye));
    EXPECT_EQ(Level()->HPMax(), 36);
    EXPECT_EQ(Hp(), 36);
    Level()->ChangeHP(-32);
    EXPECT_EQ(Hp(), 4);
    log.lines.clear();
    ASSERT_TRUE(Level()->Equipment()->Unequip(cq::EquipSlot::Trinket));
    EXPECT_EQ(log.lines, (std::vector<std::string>{"HPChanged(-3,1)", "AtkChanged(0,6)", "DefChanged(0,2)",
                                                   "Unequipped(3," + e + ")"}));
    EXPECT_EQ(Hp(), 1);
    EXPECT_EQ(Level()->HPMax(), 30);

    // At full health the whole bonus goes; a battle wears the only piece worn.
    Level()->Equipment()->Equip(eye);
    log.lines.clear();
    for (int i = 0; i < 25; ++i) Level()->CostDurabilityByBattle(1);
    EXPECT_EQ(log.lines.front(), "Durability(3,-1,24)");
    EXPECT_EQ(log.lines[log.lines.size() - 5], "Durability(3,-1,0)");
    EXPECT_EQ(log.lines[log.lines.size() - 4], "HPChanged(-6,1)");
    EXPECT_EQ(log.lines.back(), "Unequipped(3," + e + ")");
}

TEST_F(RunState, HealthHasNoFloorAndEveryChangeAtZeroIsGameOver) {
    log.Listen(EventNames::HPChanged);
    log.Listen(EventNames::GameOver);
    Level()->ChangeHP(100);
    Level()->ChangeHP(-29);
    Level()->ChangeHP(-5);
    Level()->ChangeHP(2);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"HPChanged(100,30)", "HPChanged(-29,1)", "HPChanged(-5,-4)",
                                                   "GameOver()", "HPChanged(2,-2)", "GameOver()"}));
}

// Buffs of one type: equal or lower priority refills the one there (up to its own stack), higher
// priority takes its place; a buff added asleep neither acts nor ages on its first step.
TEST_F(RunState, LevelBuffStackingSleepingAndAging) {
    for (auto n : {EventNames::AddLevelBuff, EventNames::RemoveLevelBuff, EventNames::TileNumberText, EventNames::HPChanged})
        log.Listen(n);
    const int fatigue = Id<cq::LevelBuffInfo>("lb_fatigue");      // Fatigue, priority 1, stack 4, HP x -0.04
    const int gas = Id<cq::LevelBuffInfo>("lb_fatigue_gas");      // Fatigue, priority 2, stack 5, HP x -0.06 - 1
    const std::string f = std::to_string(fatigue), g = std::to_string(gas);

    ASSERT_TRUE(Level()->AddLevelBuff(fatigue, true));
    Level()->RunLevelBuffs(2, 3);
    EXPECT_EQ(log.lines, std::vector<std::string>{"AddLevelBuff(" + f + ",4)"}) << "asleep: no action, no aging";
    EXPECT_EQ(Level()->LevelBuffs().front()->Cost(), 4);
    log.lines.clear();
    Level()->RunLevelBuffs(2, 3);
    // 30 x -0.04 = -1.2, floored to -2.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"HPChanged(-2,28)",
                                                   "TileNumberText(<color=red>(ids_lb_fatigue)</color>,0,-2,2,3)"}));
    EXPECT_EQ(Level()->LevelBuffs().front()->Cost(), 3);

    log.lines.clear();
    Level()->AddLevelBuff(fatigue, true);
    EXPECT_EQ(log.lines, std::vector<std::string>{"AddLevelBuff(" + f + ",4)"}) << "refilled up to its stack";
    log.lines.clear();
    Level()->AddLevelBuff(gas, true);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"RemoveLevelBuff(" + f + ",4)", "AddLevelBuff(" + g + ",5)"}));
    log.lines.clear();
    Level()->AddLevelBuff(fatigue, false);
    EXPECT_EQ(log.lines, std::vector<std::string>{"AddLevelBuff(" + f + ",5)"}) << "the stronger one stays, refilled";
    ASSERT_EQ(Level()->LevelBuffs().size(), 1u);
    EXPECT_EQ(Level()->LevelBuffs().front()->Id(), gas);

    // Five steps: the first only wakes it, the next four age it; a sixth removes it.
    for (int i = 0; i < 5; ++i) Level()->RunLevelBuffs(0, 0);
    EXPECT_EQ(Level()->LevelBuffs().front()->Cost(), 1);
    log.lines.clear();
    Level()->RunLevelBuffs(0, 0);
    ASSERT_GE(log.lines.size(), 1u);
    EXPECT_EQ(log.lines.back(), "RemoveLevelBuff(" + g + ",0)");
    EXPECT_TRUE(Level()->LevelBuffs().empty());

    EXPECT_FALSE(Level()->RemoveLevelBuffOfGroup("Fatigue"));
    EXPECT_FALSE(Level()->AddLevelBuff(9999, true));
}

TEST_F(RunState, BuffActionsOnCoinsAndItems) {
    // Coin changes draw from [2, 6): every value from 2 to 5, never 6, shown before the luck bonus.
    cq::ContentReport report;
    Data()->LoadTable("LevelBuffList", R"([
        {"key": "Haunted", "buffname": "ids_lb_haunted", "stack": 3, "type": "Haunted", "priority": 1, "sfx": "", "effect": "",
         "actions": [{"action": "HpChange", "parameters": ["-0.05", "-1"]}]},
        {"key": "lb_purse", "buffname": "ids_purse", "stack": 100, "type": "Purse", "priority": 1, "sfx": "", "effect": "",
         "actions": [{"action": "ChangeCoin", "parameters": ["6", "2"]}]},
        {"key": "lb_thief", "buffname": "ids_thief", "stack": 100, "type": "Thief", "priority": 1, "sfx": "", "effect": "",
         "actions": [{"action": "LoseItem", "parameters": ["random", "2"]}]},
        {"key": "lb_odd", "buffname": "ids_odd", "stack": 1, "type": "Odd", "priority": 1, "sfx": "", "effect": "",
         "actions": [{"action": "Teleport", "parameters": []}]}])", "LevelBuffList.json", report);
    ASSERT_TRUE(Level()->AddLevelBuff(Id<cq::LevelBuffInfo>("lb_purse"), false));
    std::vector<int> shown;
    auto onNotice = [&](const cq::EventArgs& a) { return shown.push_back(a.Int(1)), false; };
    Bus()->Register(EventNames::TileNumberText, cq::EventHandler::Of(onNotice), 900);
    for (int i = 0; i < 60; ++i) Level()->RunLevelBuffs(0, 0);
    Bus()->Unregister(EventNames::TileNumberText, cq::EventHandler::Of(onNotice));
    ASSERT_EQ(shown.size(), 60u);
    EXPECT_EQ(*std::min_element(shown.begin(), shown.end()), 2);
    EXPECT_EQ(*std::max_element(shown.begin(), shown.end()), 5);
    int sum = 0;
    for (int v : shown) sum += v + 1;
    EXPECT_EQ(Level()->Coin(), sum);

    // The thief takes two random removable units per step, each with its notice.
    ASSERT_TRUE(Level()->Inventory()->CheckItem(Id<cq::InventoryItemInfo>("it_bread")) +
                Level()->Inventory()->CheckItem(Id<cq::InventoryItemInfo>("it_potion_heal_s")) > 0);
    Level()->RemoveLevelBuffOfGroup("Purse");
    ASSERT_TRUE(Level()->AddLevelBuff(Id<cq::LevelBuffInfo>("lb_thief"), false));
    log.Listen(EventNames::TileInventory);
    log.Listen(EventNames::RemoveItem);
    Level()->RunLevelBuffs(1, 2);
    ASSERT_EQ(log.lines.size(), 4u);
    EXPECT_NE(log.lines[1].find("TileInventory(<color=red>(ids_thief)</color>,"), std::string::npos) << log.lines[1];
    EXPECT_NE(log.lines[1].find(",-1,1,2)"), std::string::npos) << log.lines[1];

    // An action name the game does not know: the buff cannot be built.
    EXPECT_FALSE(Level()->AddLevelBuff(Id<cq::LevelBuffInfo>("lb_odd"), true));
}

// Loot of a cell is picked up newest kind first, as much as fits; what does not fit stays and is shown
// again. The tap goes on down the chain.
TEST_F(RunState, LootPickUpFromTheNewestKind) {
    RelayLoads();
    cq::Inventory* inv = Level()->Inventory();
    const int bread = Id<cq::InventoryItemInfo>("it_bread");
    const int potion = Id<cq::InventoryItemInfo>("it_potion_heal_s");
    const int ironskin = Id<cq::InventoryItemInfo>("it_ironskin");
    // A full pack with room for one more bread (stack 3) and none for a potion.
    while (inv->AddItem(ironskin, 1) == 1) {}
    ASSERT_EQ(inv->AddItem(bread, 1), 1);
    ASSERT_EQ(inv->AddItem(potion, 2), 2);
    ASSERT_TRUE(inv->IsFull());
    const std::string b = std::to_string(bread), p = std::to_string(potion);
    for (auto n : {EventNames::AddLoot, EventNames::RemoveLoot, EventNames::TileInventory}) log.Listen(n);
    Loot()->AddLoot(4, 5, potion, 2);
    Loot()->AddLoot(4, 5, bread, 3);
    Loot()->AddLoot(4, 5, {potion});
    Loot()->AddLoot(1, 1, bread, 1);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"AddLoot(" + p + ",4,5)", "AddLoot(" + b + ",4,5)",
                                                   "AddLoot(" + p + ",4,5)", "AddLoot(" + b + ",1,1)"}));
    log.lines.clear();
    Bus()->Call(EventNames::ClickCard, cq::EventArgs3Int(4, 5, 1));
    // Bread, the newest kind, first: 1 of 3 fits; the potions find no room and only show again.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"TileInventory(" + b + ",1,4,5)", "AddLoot(" + b + ",4,5)",
                                                   "AddLoot(" + p + ",4,5)"}));
    const auto* loot = Loot()->GetLoot(4, 5);
    ASSERT_TRUE(loot);
    EXPECT_EQ(loot->loots, (std::vector<cq::IntIntPair>{{potion, 3}, {bread, 2}}));

    // Room for everything: both kinds leave the cell, newest first; the cell's record stays, empty.
    inv->GetItem(ironskin, 100);
    log.lines.clear();
    Bus()->Call(EventNames::ClickCard, cq::EventArgs3Int(4, 5, 1));
    EXPECT_EQ(log.lines, (std::vector<std::string>{"TileInventory(" + b + ",2,4,5)", "RemoveLoot(" + b + ",4,5)",
                                                   "TileInventory(" + p + ",3,4,5)", "RemoveLoot(" + p + ",4,5)"}));
    ASSERT_TRUE(Loot()->GetLoot(4, 5));
    EXPECT_TRUE(Loot()->GetLoot(4, 5)->loots.empty());
    EXPECT_TRUE(Loot()->GetLoot(1, 1));
    EXPECT_FALSE(Loot()->GetLoot(2, 2));
    // A new floor forgets all loot.
    GoDown(0, 1);
    EXPECT_TRUE(Loot()->Loots().empty());
}

class TaskRun : public Run {
protected:
    void StartTask(const std::string& task) {
        bool ready = false;
        auto onReady = [&](const cq::EventArgs&) { return ready = true, false; };
        Bus()->Register(EventNames::FinishSwitchSceneAnimation, cq::EventHandler::Of(onReady), 900);
        Bus()->Call(EventNames::LoadTaskDungeon, cq::EventArgs3Int(0, 3, Id<cq::TaskItemInfo>(task)));
        ASSERT_TRUE(FramesUntil([&] { return ready; }));
        Bus()->Unregister(EventNames::FinishSwitchSceneAnimation, cq::EventHandler::Of(onReady));
        ASSERT_TRUE(Level()->Quest());
    }
};

// A task run asked for while a run's first floor is still coming in replaces that run: the floor of the
// scene it leaves goes with that scene, and the task run's floor stands in the scene now shown.
TEST_F(TaskRun, ATaskRunRightAfterARunReplacesIt) {
    Bus()->Call(EventNames::LoadDungeon, cq::EventArgs3Int(Id<cq::LevelInfo>("w1_galleries"), 0, 0));
    Frames(1);
    StartTask("t_glowcaps");
    ASSERT_TRUE(Level()->LevelAsset());
    EXPECT_EQ(Level()->LevelAsset()->GetScene(), eng::SceneManager::GetActiveScene());
    EXPECT_EQ(Level()->GetRealLevel(), 1);
    Bus()->Call(EventNames::ExitLevel);
}

// An item task counts what enters and leaves the pack, never below 0; a monster task counts the kills of
// the kinds it names; each floor down adds one to the task run's level; the result brings no records.
TEST_F(TaskRun, QuestCounting) {
    RelayLoads();
    StartTask("t_glowcaps");
    cq::QuestManager* quest = Level()->Quest();
    EXPECT_EQ(quest->Type(), cq::TasksType::ItemTask);
    EXPECT_EQ(quest->Level(), 1);
    EXPECT_EQ(Level()->CurrentLevel(), 3);
    EXPECT_EQ(Level()->GetRealLevel(), 1);
    log.Listen(EventNames::RefreshTasksCount);
    const int glowcap = Id<cq::InventoryItemInfo>("it_glowcap");
    Level()->AddItemToInventory(glowcap, 3);
    EXPECT_EQ(quest->Count(), 3);
    Level()->Inventory()->GetItem(glowcap, 1);
    EXPECT_EQ(quest->Count(), 2);
    Level()->AddItemToInventory(Id<cq::InventoryItemInfo>("it_bread"), 1);
    EXPECT_EQ(quest->Count(), 2) << "not a target";
    for (int i = 0; i < Level()->Inventory()->Capacity(); ++i)
        if ((*Level()->Inventory())[i]->id == glowcap) Level()->Inventory()->DropItemAtIdx(i);
    EXPECT_EQ(quest->Count(), 0);
    quest->AddCount(-4);
    EXPECT_EQ(quest->Count(), 0);
    EXPECT_EQ(log.lines.size(), 4u);
    Bus()->Call(EventNames::TasksMonsterCount, cq::EventArgs1Int(Id<cq::MonsterInfo>("mon_tunnel_rat")));
    EXPECT_EQ(quest->Count(), 0) << "an item task counts no kills";

    GoDown(0, 2);
    EXPECT_EQ(Level()->GetRealLevel(), 3);
    const int best = Player()->Account()->bestFloors;
    Bus()->Call(EventNames::ExitLevel);
    EXPECT_FALSE(Level()->Quest());
    EXPECT_EQ(Player()->Account()->bestFloors, best);

    StartTask("t_vermin");
    quest = Level()->Quest();
    EXPECT_EQ(quest->Type(), cq::TasksType::MonsterTask);
    Bus()->Call(EventNames::TasksMonsterCount, cq::EventArgs1Int(Id<cq::MonsterInfo>("mon_tunnel_rat")));
    Bus()->Call(EventNames::TasksMonsterCount, cq::EventArgs1Int(Id<cq::MonsterInfo>("mon_cave_bat")));
    EXPECT_EQ(quest->Count(), 2);
    Level()->AddItemToInventory(glowcap, 1);
    EXPECT_EQ(quest->Count(), 2) << "a monster task counts no items";
}

}  // namespace
