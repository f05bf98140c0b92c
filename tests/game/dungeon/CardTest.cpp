#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "RunFixture.h"
#include "engine/core/Console.h"
#include "engine/core/Random.h"
#include "game/character/Character.h"
#include "game/character/Equipment.h"
#include "game/character/Inventory.h"

namespace {

using cq::AttributeType;
using cq::EventNames;
using nlohmann::json;

// One action of a card row: the rule, its parameters and the dialog that shows its result.
struct Rule {
    std::string action;
    std::vector<std::string> parameters;
    std::string dialog;
    std::string content;
};

json CardRow(const std::string& key, const std::string& cond, std::vector<std::string> condParams,
             const std::vector<Rule>& succ, const std::vector<Rule>& fail, const json& extra = json::object()) {
    auto rules = [](const std::vector<Rule>& list, const char* what) {
        json out = json::array();
        for (const Rule& r : list) {
            if (std::string(what) == "action") out.push_back({{"action", r.action}, {"parameters", r.parameters}});
            else out.push_back(std::string(what) == "dialog" ? r.dialog : r.content);
        }
        return out;
    };
    json row = {{"key", key}, {"_title", "t_" + key}, {"_modelPath", key}, {"_desc", ""}, {"_noCost", false},
                {"_conditionRemain", false}, {"_openSfx", ""}, {"_closeSfx", ""},
                {"_condition", {{"action", cond}, {"parameters", condParams}}}, {"_onFlip", json::array()},
                {"_onSuccess", rules(succ, "action")}, {"_onFail", rules(fail, "action")},
                {"_dialog", ""}, {"_dialogDesc", ""}, {"_succDialog", ""}, {"_succDialogDesc", ""},
                {"_failDialog", ""}, {"_failDialogDesc", ""},
                {"_succActionDialogs", rules(succ, "dialog")}, {"_succActionDialogDescs", rules(succ, "content")},
                {"_failActionDialogs", rules(fail, "dialog")}, {"_failActionDialogDescs", rules(fail, "content")}};
    row.update(extra);
    return row;
}

// The tutorial floor with test cards in some of its fixed groups. Entering it explores the entrance at
// (1, 2), which turns (0, 2), (2, 2) and (1, 1) face up: the groups of the crate, the sconce and the rat.
class Cards : public dungeontest::RunWorld {
protected:
    static constexpr int kAx = 0, kAy = 2;  // cg_tut_crate
    static constexpr int kBx = 2, kBy = 2;  // cg_tut_sconce
    static constexpr int kCx = 1, kCy = 1;  // cg_tut_rat

    // The service hooks a test plugs in go with the world's own tear-down.
    void TearDown() override {
        cq::LevelManager::SetBattleSide({});
        RunWorld::TearDown();
    }

    void Append(const std::string& table, const std::vector<json>& rows) {
        auto all = json::parse(cqtest::ReadFile(dungeontest::ContentDir() / "tables" / (table + ".json")));
        for (const auto& r : rows) all.push_back(r);
        Load(table, all);
    }
    void Load(const std::string& table, const json& rows) {
        cq::ContentReport report;
        Data()->LoadTable(table, rows.dump(), table + ".json", report);
        for (const auto& f : report.Faults()) ADD_FAILURE() << f.Line();
    }

    // `cards` go after the shipped ones; `groups` puts one of them alone into a shipped card group.
    void StartTutorial(const std::vector<json>& cards, const std::map<std::string, std::string>& groups) {
        Append("CardList", cards);
        auto all = json::parse(cqtest::ReadFile(dungeontest::ContentDir() / "tables" / "CardGroupList.json"));
        for (auto& g : all) {
            auto it = groups.find(g["key"].get<std::string>());
            if (it != groups.end()) g["cardlist"] = json::array({{{"key", it->second}, {"val", 1}}});
        }
        Load("CardGroupList", all);
        StartRun(Id<cq::LevelInfo>("w0_tutorial"), 0, 0);
        ASSERT_TRUE(Level()->Player());
        ASSERT_TRUE(Map()->CheckExplorable(kAx, kAy));
    }

    void Tap(int x, int y, int selectable = 1) { Bus()->Call(EventNames::ClickCard, cq::EventArgs3Int(x, y, selectable)); }
    int Hp() const { return (*Level()->Player())[AttributeType::HP]; }
    int Count(const std::string& item) const { return Level()->GetInventoryItemCount(Id<cq::InventoryItemInfo>(item)); }
    std::vector<std::string> Heard(std::string_view name) const {
        std::vector<std::string> out;
        for (const auto& l : log.lines)
            if (l.rfind(std::string(name) + "(", 0) == 0) out.push_back(l);
        return out;
    }
    static std::vector<int> Ints(const cq::EventArgs& a) {
        std::vector<int> out;
        for (int i = 0; i < a.IntLen(); ++i) out.push_back(a.Int(i));
        return out;
    }
    std::string Cell(int x, int y) const { return std::to_string(x) + "," + std::to_string(y); }
};

// A card turning face up runs its flip actions on the spot, and that costs nothing.
TEST_F(Cards, FlipActionsRunWhenTheCardTurnsFaceUp) {
    json sconce = CardRow("tc_flip", "True", {}, {}, {});
    sconce["_onFlip"] = json::array({{{"action", "LightChange"}, {"parameters", {"-4", "-4"}}},
                                     {{"action", "NoSuchAction"}, {"parameters", json::array()}},
                                     {{"action", "CoinChange"}, {"parameters", {"2", "2"}}}});
    const int light = 32;  // the first hero's own
    StartTutorial({sconce}, {{"cg_tut_sconce", "tc_flip"}});
    EXPECT_EQ(Level()->Light(), light - 4) << "the flip, and no charge for the free entrance";
    EXPECT_EQ(Level()->Coin(), 3) << "the rule after an unknown one still ran";
}

// An entered card runs its success actions with the condition's result, shows each result in its action
// dialog, then lets every level buff act and age, and costs one light; the cell counts and opens up.
TEST_F(Cards, AnEnteredCardRunsItsResultsThenAgesTheBuffsAndCostsLight) {
    StartTutorial({CardRow("tc_pay", "True", {},
                           {{"CoinChange", {"4", "4"}, "dialog_value", "ids_coins"}, {"LightChange", {"2", "2"}}}, {})},
                  {{"cg_tut_crate", "tc_pay"}});
    std::vector<std::string> shown;
    cq::DungeonServices::SetActionDialog([&](const std::string& d, const std::string& c, const cq::EventArgsPtr& r) {
        shown.push_back(d + "/" + c + "/" + (r ? std::to_string(r->Int(0)) + "," + std::to_string(r->Int(1)) : "none"));
    });
    ASSERT_TRUE(Level()->AddLevelBuff(Id<cq::LevelBuffInfo>("lb_fatigue"), false));
    const int light = Level()->Light();
    const int hp = Hp();
    for (auto n : {EventNames::CoinChanged, EventNames::LightChanged, EventNames::HPChanged, EventNames::UpdateLevelBuff,
                   EventNames::TileExplored, EventNames::TileNumberText})
        log.Listen(n);
    Tap(kAx, kAy);
    const std::string at = Cell(kAx, kAy);
    const std::string card = std::to_string(Id<cq::CardInfo>("tc_pay"));
    EXPECT_EQ(log.lines, (std::vector<std::string>{
        "CoinChanged(5,5)", "TileNumberText(3,4," + at + ")",
        "LightChanged(2," + std::to_string(light + 2) + ")", "TileNumberText(4,2," + at + ")",
        // 30 x -0.04 = -1.2, floored to -2.
        "HPChanged(-2," + std::to_string(hp - 2) + ")",
        "TileNumberText(<color=red>(ids_lb_fatigue)</color>,0,-2," + at + ")",
        "UpdateLevelBuff()", "LightChanged(-1," + std::to_string(light + 1) + ")",
        std::string(EventNames::TileExplored) + "(" + card + "," + at + ")"}));
    EXPECT_EQ(shown, std::vector<std::string>{"dialog_value/ids_coins/4,-4"});
    EXPECT_EQ(Level()->LevelBuffs().front()->Cost(), 3);
    EXPECT_FALSE(Map()->CheckExplorable(kAx, kAy));
    EXPECT_TRUE(Map()->CheckExplorable(0, 1)) << "the neighbours turned";
    EXPECT_EQ(Level()->CurrentCardId(), -1);
}

// A failed condition runs the failure actions. A card that asks to stay costs nothing, stays face up and
// unexplored, and stops the explore event at the run controller; tapping it again tests again. A card
// that does not ask to stay costs light. A HaveItem condition hands the item
// it found to RemoveItem, which takes what there is (1 of 2) and lists it once.
TEST_F(Cards, AFailedConditionEitherKeepsTheCardOrRunsItsFailureActions) {
    StartTutorial({CardRow("tc_lock", "HaveItem", {"it_key_iron"},
                           {{"RemoveItem", {"no_such_item", "2"}, "dialog_items", ""}, {"CoinChange", {"6", "6"}}},
                           {{"CoinChange", {"100", "100"}}}, {{"_conditionRemain", true}}),
                   CardRow("tc_trap", "False", {}, {{"CoinChange", {"100", "100"}}}, {{"HealthChange", {"-3", "-3"}}})},
                  {{"cg_tut_crate", "tc_lock"}, {"cg_tut_sconce", "tc_trap"}});
    cq::EventArgsPtr removed;
    cq::DungeonServices::SetActionDialog([&](const std::string&, const std::string&, const cq::EventArgsPtr& r) { removed = r; });
    const int light = Level()->Light();
    const int explored = Map()->ExploredTile();
    log.Listen(EventNames::TileExplored);
    log.Listen(EventNames::TileInventory);

    Tap(kAx, kAy);
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
    EXPECT_EQ(Level()->Coin(), 101);
    EXPECT_EQ(Level()->Light(), light);
    EXPECT_TRUE(Map()->CheckExplorable(kAx, kAy));
    EXPECT_FALSE(Map()->CheckExplorable(0, 1)) << "nothing turned";
    EXPECT_EQ(Map()->ExploredTile(), explored);

    const int key = Id<cq::InventoryItemInfo>("it_key_iron");
    ASSERT_EQ(Level()->Inventory()->AddItem(key, 1), 1);
    Tap(kAx, kAy);
    EXPECT_EQ(Count("it_key_iron"), 0);
    ASSERT_TRUE(removed);
    EXPECT_EQ(Ints(*removed), std::vector<int>{key});
    EXPECT_EQ(Heard(EventNames::TileInventory), std::vector<std::string>{"TileInventory(" + std::to_string(key) + ",-1," + Cell(kAx, kAy) + ")"});
    EXPECT_EQ(Level()->Coin(), 108);
    EXPECT_EQ(Level()->Light(), light - 1);
    EXPECT_FALSE(Map()->CheckExplorable(kAx, kAy));
    EXPECT_EQ(Heard(EventNames::TileExplored).size(), 1u);

    const int hp = Hp();
    Tap(kBx, kBy);
    EXPECT_EQ(Hp(), hp - 3);
    EXPECT_EQ(Level()->Coin(), 108);
    EXPECT_EQ(Level()->Light(), light - 2);
    EXPECT_FALSE(Map()->CheckExplorable(kBx, kBy));
    EXPECT_EQ(Heard(EventNames::TileExplored).size(), 2u);
}

// A free card neither lets the level buffs act or age nor costs light.
TEST_F(Cards, AFreeCardNeitherAgesBuffsNorCostsLight) {
    StartTutorial({CardRow("tc_free", "True", {}, {{"CoinChange", {"1", "1"}}}, {}, {{"_noCost", true}})},
                  {{"cg_tut_crate", "tc_free"}});
    ASSERT_TRUE(Level()->AddLevelBuff(Id<cq::LevelBuffInfo>("lb_fatigue"), false));
    const int light = Level()->Light(), hp = Hp();
    log.Listen(EventNames::UpdateLevelBuff);
    Tap(kAx, kAy);
    EXPECT_EQ(Level()->Coin(), 2);
    EXPECT_EQ(Level()->Light(), light);
    EXPECT_EQ(Hp(), hp);
    EXPECT_EQ(Level()->LevelBuffs().front()->Cost(), 4);
    EXPECT_TRUE(log.lines.empty());
    EXPECT_FALSE(Map()->CheckExplorable(kAx, kAy));
}

// The seven checks: the chance shown is min(100, v x 100 / r) and the check passes exactly when v is at
// least 1 + the one draw from [0, r). A reference of 0 or less is a content error.
TEST_F(Cards, AttributeChecksShowTheirChanceAndPassOnTheDraw) {
    StartTutorial({}, {});
    using cq::PlayerAttr;
    using cq::PlayerSkill;
    const std::pair<const char*, int> checks[] = {
        {"StrCheck", Level()->GetPlayerAttribute(PlayerAttr::Strength)},
        {"EndCheck", Level()->GetPlayerAttribute(PlayerAttr::Endurance)},
        {"AgileCheck", Level()->GetPlayerAttribute(PlayerAttr::Agile)},
        {"LuckCheck", Level()->GetPlayerAttribute(PlayerAttr::Luck)},
        {"AlchemyCheck", Level()->GetSkillAttribute(PlayerSkill::Alchemy)},
        {"BlacksmithCheck", Level()->GetSkillAttribute(PlayerSkill::Blacksmith)},
        {"SurvivalCheck", Level()->GetSkillAttribute(PlayerSkill::Survival)},
    };
    auto& rules = cq::GameAction::Instance();
    int passes = 0, fails = 0;
    for (const auto& [name, v] : checks) {
        for (int r : {1, 2, 3, 10, 40}) {
            SCOPED_TRACE(std::string(name) + " v=" + std::to_string(v) + " r=" + std::to_string(r));
            for (unsigned seed = 1; seed <= 12; ++seed) {
                eng::Random::Seed(seed);
                const bool expected = v >= eng::Random::Range(0, r) + 1;
                eng::Random::Seed(seed);
                const cq::EventArgs1Int ref(r);
                cq::EventArgsPtr result;
                EXPECT_EQ(rules.RunCondition(name, &ref, result), expected) << seed;
                ASSERT_TRUE(result);
                EXPECT_EQ(result->Int(0), std::min(100, v * 100 / r));
                (expected ? passes : fails) += 1;
            }
        }
    }
    EXPECT_GT(passes, 0);
    EXPECT_GT(fails, 0);

    std::vector<std::string> errors;
    const int token = eng::Console::AddListener([&](const std::string& c, const std::string&, eng::LogType t) {
        if (t == eng::LogType::Error) errors.push_back(c);
    });
    const cq::EventArgs1Int zero(0);
    cq::EventArgsPtr result;
    EXPECT_FALSE(rules.RunCondition("StrCheck", &zero, result));
    EXPECT_FALSE(result);
    eng::Console::RemoveListener(token);
    EXPECT_EQ(errors, std::vector<std::string>{"[Err]StrCheck needs a reference above 0, not 0"});
}

// A check's description is its text with the chance; other conditions' texts stay as they are.
TEST_F(Cards, DescriptionsShowTheChanceOfChecksOnly) {
    StartTutorial({}, {});
    cq::DungeonServices::SetTextSource([](const std::string& key) { return key == "ids_d" ? std::string("odds {0}%") : key; });
    const cq::EventArgs1Int chance(30);
    EXPECT_EQ(Level()->OutputDescription("StrCheck", "ids_d", &chance), "odds 30%");
    EXPECT_EQ(Level()->OutputDescription("SurvivalCheck", "ids_d", &chance), "odds 30%");
    EXPECT_EQ(Level()->OutputDescription("HaveItem", "ids_d", &chance), "odds {0}%");
    EXPECT_EQ(Level()->OutputDescription("StrCheck", "ids_d", nullptr), "odds {0}%");
}

// With a dialog service: the card's results wait for the player. Dismissing the first dialog drops them
// (the cell still counts as entered); accepting it opens the outcome dialog, whose answer runs them. An
// answer that comes after the run ended does nothing. Without a service, the dialogs are passed at once.
TEST_F(Cards, DialogsDecideWhetherTheResultsRun) {
    const json dialogs = {{"_dialog", "dialog_event"}, {"_dialogDesc", "ids_ask"},
                          {"_succDialog", "dialog_event_result"}, {"_succDialogDesc", "ids_won"}};
    const json ask = CardRow("tc_ask", "True", {}, {{"CoinChange", {"5", "5"}}}, {}, dialogs);
    StartTutorial({ask, CardRow("tc_ask2", "StrCheck", {"1"}, {{"CoinChange", {"5", "5"}}}, {}, dialogs)},
                  {{"cg_tut_crate", "tc_ask"}, {"cg_tut_sconce", "tc_ask2"}, {"cg_tut_rat", "tc_ask"}});
    ASSERT_GE(Level()->GetPlayerAttribute(cq::PlayerAttr::Strength), 1) << "the check of tc_ask2 passes";
    cq::DungeonServices::SetTextSource([](const std::string& key) { return key == "ids_ask" ? std::string("odds {0}") : key; });
    std::vector<cq::DungeonServices::EventDialogRequest> asked;
    cq::DungeonServices::SetEventDialog([&](cq::DungeonServices::EventDialogRequest r) { asked.push_back(std::move(r)); });
    const int light = Level()->Light();

    Tap(kAx, kAy);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].dialogName, "dialog_event");
    EXPECT_EQ(asked[0].description, "odds {0}") << "no check, no chance";
    EXPECT_TRUE(asked[0].success);
    EXPECT_FALSE(Map()->CheckExplorable(kAx, kAy)) << "entered before the answer";
    EXPECT_EQ(Level()->Coin(), 0);
    asked[0].answer(0);
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_EQ(Level()->Coin(), 0);
    EXPECT_EQ(Level()->Light(), light) << "a dismissed card costs nothing";

    Tap(kBx, kBy);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1].description, "odds 100");
    asked[1].answer(1);
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[2].dialogName, "dialog_event_result");
    EXPECT_EQ(asked[2].description, "ids_won");
    EXPECT_EQ(Level()->Coin(), 0);
    // The answer runs the card of its own cell, even after another cell was entered.
    Tap(kCx, kCy);
    ASSERT_EQ(asked.size(), 4u);
    log.Listen(EventNames::TileNumberText);
    asked[2].answer(0);
    EXPECT_EQ(Level()->Coin(), 6);
    EXPECT_EQ(Level()->Light(), light - 1);
    EXPECT_EQ(log.lines, std::vector<std::string>{"TileNumberText(3,5," + Cell(kBx, kBy) + ")"});

    auto pending = asked[3].answer;
    Bus()->Call(EventNames::ExitLevel);
    pending(1);
    EXPECT_FALSE(Level()->Player());

    cq::DungeonServices::SetEventDialog(nullptr);
    StartTutorial({ask}, {{"cg_tut_crate", "tc_ask"}});
    Tap(kAx, kAy);
    EXPECT_EQ(Level()->Coin(), 6);
    EXPECT_EQ(Level()->Light(), light - 1);
}

// An item that needs a target waits for the next tap: a tile that is not selectable cancels it and the
// item stays; a selectable one is the target. Either way the tap goes no further. Other items are used at
// once and show their numbers on their slot.
TEST_F(Cards, ItemsUsedAtOnceOrOnATargetTile) {
    std::vector<std::string> hits;
    cq::LevelManager::BattleSide side;
    side.attackInCell = [&](int damage, int x, int y) {
        hits.push_back(std::to_string(damage) + "@" + std::to_string(x) + "," + std::to_string(y));
        return true;
    };
    cq::LevelManager::SetBattleSide(side);
    StartTutorial({}, {});
    cq::Inventory* inv = Level()->Inventory();
    for (int i = 0; i < inv->Capacity(); ++i) inv->DropItemAtIdx(i);
    ASSERT_EQ(inv->AddItem(Id<cq::InventoryItemInfo>("it_bomb"), 2), 2);
    ASSERT_EQ(inv->AddItem(Id<cq::InventoryItemInfo>("it_torch"), 2), 2);
    for (auto n : {EventNames::SelectTarget, EventNames::CancelSelectTarget, EventNames::TileExplored,
                   EventNames::TileNumberText, EventNames::LightChanged})
        log.Listen(n);

    Bus()->Call(EventNames::UseItem, cq::EventArgs1Int(0));
    EXPECT_EQ(Level()->InventorySlotToUse(), 0);
    Tap(kAx, kAy, 0);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"SelectTarget()", "CancelSelectTarget()"}));
    EXPECT_EQ(Count("it_bomb"), 2);
    EXPECT_TRUE(Map()->CheckExplorable(kAx, kAy)) << "the tap went no further";
    EXPECT_EQ(Level()->InventorySlotToUse(), -1);
    EXPECT_EQ(Level()->CurrentInventorySlot(), -1);

    log.lines.clear();
    Bus()->Call(EventNames::UseItem, cq::EventArgs1Int(0));
    Tap(kCx, kCy, 1);
    EXPECT_EQ(hits, std::vector<std::string>{"12@1,1"});
    EXPECT_EQ(Count("it_bomb"), 1);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"SelectTarget()", "CancelSelectTarget()"}));
    EXPECT_TRUE(Map()->CheckExplorable(kCx, kCy));

    log.lines.clear();
    const int light = Level()->Light();
    Bus()->Call(EventNames::UseItem, cq::EventArgs1Int(1));
    EXPECT_EQ(log.lines, (std::vector<std::string>{"LightChanged(8," + std::to_string(light + 8) + ")",
                                                   "TileNumberText(4,8,-1,1)"}));
    EXPECT_EQ(Count("it_torch"), 1);
    EXPECT_EQ(Level()->CurrentInventorySlot(), -1);

    // An empty slot is ignored; an item without actions is not used up; dropping takes the whole stack.
    log.lines.clear();
    Bus()->Call(EventNames::UseItem, cq::EventArgs1Int(5));
    ASSERT_EQ(inv->AddItem(Id<cq::InventoryItemInfo>("it_key_iron"), 3), 3);
    Bus()->Call(EventNames::UseItem, cq::EventArgs1Int(2));
    EXPECT_EQ(Count("it_key_iron"), 3);
    Bus()->Call(EventNames::DropItem, cq::EventArgs1Int(2));
    EXPECT_EQ(Count("it_key_iron"), 0);
    EXPECT_TRUE(log.lines.empty());
}

// While a floor change is pending every tap on a tile is swallowed.
TEST_F(Cards, TapsAreSwallowedWhileTheFloorChanges) {
    StartTutorial({}, {});
    Level()->DelayLoadNextFloor(5.0f, 1);
    Tap(kAx, kAy);
    EXPECT_TRUE(Map()->CheckExplorable(kAx, kAy));
}

// Crafting takes the reagents and adds the product of the player's level of the recipe; a missing
// reagent or a pack with no cell for the product changes nothing.
TEST_F(Cards, CraftingSpendsTheReagentsForTheProductOfTheRecipeLevel) {
    std::vector<std::string> sent;
    cq::DungeonServices::SetEventSender([&](const std::string& name, const std::vector<cq::StrStrPair>& values) {
        sent.push_back(name + ":" + (values.empty() ? "" : values[0].val));
    });
    StartTutorial({}, {});
    cq::Inventory* inv = Level()->Inventory();
    for (int i = 0; i < inv->Capacity(); ++i) inv->DropItemAtIdx(i);
    const int recipe = Id<cq::RecipeInfo>("r_healing");
    const int glowcap = Id<cq::InventoryItemInfo>("it_glowcap"), water = Id<cq::InventoryItemInfo>("it_spring_water");
    inv->AddItem(glowcap, 2);
    Bus()->Call(EventNames::ClickCraft, cq::EventArgs1Int(recipe));
    EXPECT_EQ(Count("it_glowcap"), 2) << "no water";
    inv->AddItem(water, 1);
    Bus()->Call(EventNames::ClickCraft, cq::EventArgs1Int(recipe));
    EXPECT_EQ(Count("it_glowcap"), 1);
    EXPECT_EQ(Count("it_spring_water"), 0);
    EXPECT_EQ(Count("it_potion_heal_s"), 1);
    EXPECT_EQ(sent, std::vector<std::string>{"prog_craft_item:it_potion_heal_s"});

    for (int i = 0; i < 3; ++i) Player()->Account()->UpgradeRecipe("r_healing");
    inv->AddItem(glowcap, 1);
    inv->AddItem(water, 2);
    // Every cell taken by something crafting does not use up: no room for the product.
    const int stick = Id<cq::InventoryItemInfo>("it_stick");
    while (!inv->IsFull()) inv->AddItem(stick, 9);
    EXPECT_FALSE(Level()->Craft(recipe));
    EXPECT_EQ(Count("it_glowcap"), 2);
    EXPECT_EQ(Count("it_spring_water"), 2);
    inv->GetItem(stick, 9);
    // Three upgrades pass the last of the three levels: the last product.
    EXPECT_TRUE(Level()->Craft(recipe));
    EXPECT_EQ(Count("it_glowcap"), 1);
    EXPECT_EQ(Count("it_potion_heal_l"), 1);
}

// In a task run every card entered counts for a task that counts cards; a card that stays does not.
TEST_F(Cards, ATaskRunCountsTheCardsEntered) {
    bool ready = false;
    auto onReady = [&](const cq::EventArgs&) { return ready = true, false; };
    Bus()->Register(EventNames::FinishSwitchSceneAnimation, cq::EventHandler::Of(onReady), 900);
    Bus()->Call(EventNames::LoadTaskDungeon, cq::EventArgs3Int(0, 3, Id<cq::TaskItemInfo>("t_sconces")));
    ASSERT_TRUE(FramesUntil([&] { return ready; }));
    Bus()->Unregister(EventNames::FinishSwitchSceneAnimation, cq::EventHandler::Of(onReady));
    ASSERT_TRUE(Level()->Quest());
    ASSERT_EQ(Level()->GetInventoryItemCount(Id<cq::InventoryItemInfo>("it_key_iron")), 0);
    auto enter = [](const char* card) {
        return Level()->OnCardExplored(cq::EventArgs3Int(Id<cq::CardInfo>(card), 40, 40));
    };
    EXPECT_FALSE(enter("c_light_sconce"));
    EXPECT_FALSE(enter("c_coins_scatter"));
    EXPECT_TRUE(enter("c_strongbox")) << "no key: the card stays";
    EXPECT_FALSE(enter("c_light_sconce"));
    EXPECT_EQ(Level()->Quest()->Count(), 2);
}

class LevelActionCases : public Cards {
protected:
    cq::EventArgsPtr Run(const std::string& name, const std::vector<std::string>& parameters,
                         const cq::EventArgs* info = nullptr) {
        auto args = cq::GameAction::ReadAction(name, parameters);
        EXPECT_TRUE(args) << name;
        return cq::GameAction::Instance().RunAction(name, args.get(), info);
    }
    static std::string Text(const cq::EventArgsPtr& r) {
        if (!r) return "none";
        std::string out;
        for (int i = 0; i < r->StrLen(); ++i) out += r->Str(i) + ";";
        for (int i = 0; i < r->IntLen(); ++i) out += std::to_string(r->Int(i)) + ";";
        return out;
    }
};

// Each action of the run once: what it answers, what it raises and what it changes. The current cell is
// the tutorial's entrance.
TEST_F(LevelActionCases, EachActionOnce) {
    std::vector<std::string> panels;
    cq::DungeonServices::SetPanelOpener([&](const std::string& p) { panels.push_back(p); });
    StartTutorial({}, {});
    const std::string at = "1,2";
    const std::string bread = std::to_string(Id<cq::InventoryItemInfo>("it_bread"));
    const std::string fatigue = std::to_string(Id<cq::LevelBuffInfo>("lb_fatigue"));
    const int breads = Count("it_bread");
    struct Case {
        std::string name;
        std::vector<std::string> parameters;
        std::string result;
        std::vector<std::string> events;
    };
    const int hp = Hp(), hpMax = Level()->HPMax(), light = Level()->Light();
    const int atk = (*Level()->Player())[AttributeType::ATT], def = (*Level()->Player())[AttributeType::DEF];
    const std::vector<Case> cases = {
        {"CoinChange", {"4", "4"}, "4;-4;", {"CoinChanged(5,5)", "TileNumberText(3,4," + at + ")", "Skill_ChangeCoin(4," + at + ")"}},
        {"LightChange", {"-2", "-2"}, "2;-2;", {"LightChanged(-2," + std::to_string(light - 2) + ")", "TileNumberText(4,-2," + at + ")"}},
        {"HealthChange", {"-3", "-3"}, "3;-3;", {"HPChanged(-3," + std::to_string(hp - 3) + ")", "TileNumberText(0,-3," + at + ")",
                                                 "Skill_ChangeHp(-3," + at + ")"}},
        {"DefChange", {"1", "1"}, "1;-1;", {"DefChanged(1," + std::to_string(def + 1) + ")", "TileNumberText(1,1," + at + ")"}},
        {"DefInc", {"1", "1"}, "1;-1;", {"DefChanged(1," + std::to_string(def + 2) + ")", "TileNumberText(1,1," + at + ")"}},
        {"AtkInc", {"2", "2"}, "2;-2;", {"AtkChanged(2," + std::to_string(atk + 2) + ")", "TileNumberText(2,2," + at + ")"}},
        {"HpInc", {"5", "5"}, "5;-5;", {"HPMaxChanged(5," + std::to_string(hp + 2) + "," + std::to_string(hpMax + 5) + ")",
                                        "TileNumberText(0,5," + at + ")"}},
        {"AddShard", {"shard1", "2"}, std::to_string(Id<cq::ShardInfo>("shard1")) + ";2;", {}},
        {"AddShard", {"shard_none", "2"}, "none", {}},
        {"Equip", {"eq_potlid"}, std::to_string(Id<cq::EquipmentInfo>("eq_potlid")) + ";", {}},
        {"Equip", {"eq_none"}, "", {}},
        {"GetItem", {"it_bread", "2"}, bread + ";" + bread + ";", {"TileInventory(" + bread + ",2," + at + ")"}},
        {"RemoveItem", {"it_bread", "1"}, bread + ";", {"TileInventory(" + bread + ",-1," + at + ")"}},
        {"GetItem", {"it_none", "1"}, "none", {}},
        {"RemoveItemGroup", {"ig_rustables"}, "", {}},
        {"Transport", {"SavePoint03"}, "", {}},
        {"Transport", {"SavePoint03"}, "", {}},
        {"AdventureBuff", {"lb_fatigue"}, fatigue + ";", {"AddLevelBuff(" + fatigue + ",4)"}},
        {"RemoveAdventureBuff", {"Fatigue"}, "Fatigue;", {"RemoveLevelBuff(" + fatigue + ",4)"}},
        // The hero's battle unit and the battle controller belong to the battle side, which is not here.
        {"CombatBuff", {"bb_atk_up"}, "none", {}},
        {"RemoveCombatBuff", {"AtkDec"}, "AtkDec;", {}},
        {"AttackTarget", {"6"}, "none", {}},
        {"FinishQuest", {}, "", {}},
        {"PlayAd", {}, "", {}},
    };
    for (auto n : {EventNames::CoinChanged, EventNames::LightChanged, EventNames::HPChanged, EventNames::DefChanged,
                   EventNames::AtkChanged, EventNames::HPMaxChanged, EventNames::TileNumberText, EventNames::TileInventory,
                   EventNames::Skill_ChangeCoin, EventNames::Skill_ChangeHp, EventNames::AddLevelBuff,
                   EventNames::RemoveLevelBuff, EventNames::UpdateBattleBuff})
        log.Listen(n);
    const int muted = eng::Console::AddListener([](const std::string&, const std::string&, eng::LogType) {});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + (c.parameters.empty() ? "" : " " + c.parameters[0]));
        log.lines.clear();
        EXPECT_EQ(Text(Run(c.name, c.parameters)), c.result);
        // Equipping adds its own events; only the action's own are compared.
        if (c.name != "Equip") {
            EXPECT_EQ(log.lines, c.events);
        }
    }
    eng::Console::RemoveListener(muted);
    EXPECT_EQ(Level()->ShardLoots(), (std::vector<cq::IntIntPair>{{Id<cq::ShardInfo>("shard1"), 2}}));
    EXPECT_TRUE(Level()->Equipment()->Worn(cq::EquipSlot::OffHand));
    EXPECT_EQ(Count("it_bread"), breads + 1);
    const auto& points = *Player()->Account()->Checkpoints();
    EXPECT_EQ(std::count(points.begin(), points.end(), "SavePoint03"), 1);
    EXPECT_TRUE(Level()->LevelBuffs().empty());
    EXPECT_TRUE(panels.empty()) << "no task run, no task result";
}

// Items that find no cell stay on the current cell: GetItem of 3 with room for 2, and group draws.
TEST_F(LevelActionCases, ItemsThatDoNotFitStayAsLoot) {
    StartTutorial({}, {});
    cq::Inventory* inv = Level()->Inventory();
    for (int i = 0; i < inv->Capacity(); ++i) inv->DropItemAtIdx(i);
    const int stick = Id<cq::InventoryItemInfo>("it_stick"), bread = Id<cq::InventoryItemInfo>("it_bread");
    while (!inv->IsFull()) inv->AddItem(stick, 9);
    inv->GetItem(stick, 9);
    ASSERT_EQ(inv->AddItem(bread, 1), 1);  // one cell of bread (stack 3), room for 2 more

    EXPECT_EQ(Text(Run("GetItem", {"it_bread", "3"})), std::to_string(bread) + ";" + std::to_string(bread) + ";");
    EXPECT_EQ(Count("it_bread"), 3);
    const auto* loot = Loot()->GetLoot(1, 2);
    ASSERT_TRUE(loot);
    EXPECT_EQ(loot->loots, (std::vector<cq::IntIntPair>{{bread, 1}}));

    // The supplies draw four; none fits now, and all four are listed and left on the cell.
    const auto drawn = Run("GetItemFromGroup", {"ig_supplies", "4"});
    ASSERT_TRUE(drawn);
    EXPECT_EQ(drawn->IntLen(), 4);
    int left = 0;
    for (const auto& p : Loot()->GetLoot(1, 2)->loots) left += p.val;
    EXPECT_EQ(left, 5);
    EXPECT_EQ(Text(Run("LootFromGroup", {"ig_nowhere", "1"})), "none");
}

// ToNextFloor with 0.5, 1, 2 always goes down exactly one floor, after half a second of frames.
TEST_F(LevelActionCases, ToNextFloorGoesDownAfterItsDelay) {
    RelayLoads();
    StartTutorial({}, {});
    log.Listen(EventNames::EnterFloor);
    Run("ToNextFloor", {"0.5", "1", "2"});
    EXPECT_GT(Level()->TileProtection(), 0);
    Frames(15);
    EXPECT_TRUE(log.lines.empty()) << "not before half a second";
    ASSERT_TRUE(FramesUntil([&] { return !log.lines.empty(); }));
    EXPECT_EQ(Level()->CurrentLevel(), 1);
    EXPECT_EQ(Level()->TileProtection(), 0);
}

}  // namespace
