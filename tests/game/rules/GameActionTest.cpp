/*
 * Exercises a registry that runs conditions and actions by name, and the rule table that turns a
 * name and its string parameters into a typed argument record. A condition answers true or false
 * and can hand a record back through its result reference; an action returns a record, and null
 * when its name is unknown. The registry is reached through one shared instance, so the fixture
 * clears it before and after every test, which drops added names and leaves the built-ins.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <typeinfo>

#include "engine/core/Random.h"
#include "game/frame/LogCapture.h"
#include "game/rules/GameAction.h"

namespace {

template <typename T>
bool IsExactly(const cq::EventArgs* a) {
    // typeid on the dereferenced pointer gives the dynamic type, so a record derived from T does
    // not pass, as it would with dynamic_cast. Null is false.
    return a && typeid(*a) == typeid(T);
}

using cq::EventArgs;
using cq::EventArgsPtr;
using cq::GameAction;

class GameActionTest : public ::testing::Test {
protected:
    void SetUp() override { GameAction::Clear(); }
    void TearDown() override { GameAction::Clear(); }
};

// Counts how many of the draws come out true. The generator is not seeded here, so the caller
// seeds it when the count has to repeat.
int DiceTrue(int chance, int outOf, int draws) {
    cq::EventArgs2Int args(chance, outOf);
    int hits = 0;
    for (int i = 0; i < draws; ++i) {
        // Starts as a real record so that the null check below proves RunCondition emptied it,
        // rather than finding it empty from the start.
        EventArgsPtr result = std::make_shared<EventArgs>();
        hits += GameAction::Instance().RunCondition("Dice", &args, result);
        EXPECT_EQ(result, nullptr);
    }
    return hits;
}

TEST_F(GameActionTest, DiceChanceIsFirstOutOfSecond) {
    eng::Random::Seed(11);
    EXPECT_EQ(DiceTrue(1, 1, 200), 200);
    EXPECT_EQ(DiceTrue(0, 5, 200), 0);
    // 3 out of 4 over 4000 draws should give about 3000 hits. The standard deviation is about 27,
    // so the margin of 150 is more than five of them and still catches swapped or shifted
    // arguments.
    int hits = DiceTrue(3, 4, 4000);
    EXPECT_GT(hits, 2850);
    EXPECT_LT(hits, 3150);
}

TEST_F(GameActionTest, BuiltInsAndUnknownNames) {
    auto& ga = GameAction::Instance();
    EventArgsPtr result;
    EXPECT_TRUE(ga.RunCondition("True", nullptr, result));
    EXPECT_FALSE(ga.RunCondition("False", nullptr, result));
    EXPECT_FALSE(ga.RunCondition("NoSuchCondition", nullptr, result));
    // Dice needs its two numbers; without arguments it answers false, just as an unknown name
    // does.
    EXPECT_FALSE(ga.RunCondition("Dice", nullptr, result));
    auto done = ga.RunAction("DoNothing", nullptr, nullptr);
    ASSERT_NE(done, nullptr);
    // Doing nothing still yields a plain record, which sets it apart from the null of an unknown
    // action.
    EXPECT_TRUE(IsExactly<EventArgs>(done.get()));
    EXPECT_EQ(ga.RunAction("NoSuchAction", nullptr, nullptr), nullptr);
}

TEST_F(GameActionTest, ClearLeavesOnlyTheBuiltIns) {
    auto& ga = GameAction::Instance();
    ga.RegisterCondition("CheckAd", [](const EventArgs*, EventArgsPtr&) { return true; });
    ga.RegisterAction("PlayAd", [](const EventArgs*, const EventArgs*) -> EventArgsPtr { return nullptr; });
    EXPECT_TRUE(ga.HasCondition("CheckAd"));
    GameAction::Clear();
    // Fetched anew after Clear, so the checks do not rely on the earlier reference still being the
    // current registry.
    auto& fresh = GameAction::Instance();
    EXPECT_FALSE(fresh.HasCondition("CheckAd"));
    EXPECT_FALSE(fresh.HasAction("PlayAd"));
    for (const char* c : {"Dice", "True", "False"}) EXPECT_TRUE(fresh.HasCondition(c)) << c;
    EXPECT_TRUE(fresh.HasAction("DoNothing"));
}

TEST_F(GameActionTest, SecondRegistrationIsRefusedAndTheFirstStays) {
    auto& ga = GameAction::Instance();
    // Kept in a variable so the check after the refused registration can compare the pointer
    // itself, not just an equal value.
    auto first = std::make_shared<cq::EventArgs1Int>(1);
    ga.RegisterAction("RateApp", [first](const EventArgs*, const EventArgs*) -> EventArgsPtr { return first; });
    // Capturing starts after the first registration, so the two lines expected are the two
    // refusals. The built-in True is protected in the same way as an added name.
    cqtest::LogCapture log;
    ga.RegisterAction("RateApp", [](const EventArgs*, const EventArgs*) -> EventArgsPtr { return nullptr; });
    ga.RegisterCondition("True", [](const EventArgs*, EventArgsPtr&) { return false; });
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_NE(log.lines[0].find("action RateApp has already registered."), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[1].find("action condition True has already registered."), std::string::npos) << log.lines[1];
    EXPECT_EQ(ga.RunAction("RateApp", nullptr, nullptr), first);
    EventArgsPtr result;
    EXPECT_TRUE(ga.RunCondition("True", nullptr, result));

    ga.UnregisterAction("RateApp");
    EXPECT_EQ(ga.RunAction("RateApp", nullptr, nullptr), nullptr);
    // Removing a name that was not registered must simply return.
    ga.UnregisterCondition("NeverRegistered");
}

TEST_F(GameActionTest, ConditionHandsItsResultBack) {
    auto& ga = GameAction::Instance();
    ga.RegisterCondition("StrCheck", [](const EventArgs* args, EventArgsPtr& result) {
        // The condition writes into the caller's own pointer: 4 goes in through args and 4 * 10 =
        // 40 comes back.
        result = std::make_shared<cq::EventArgs1Int>(args->Int(0) * 10);
        return true;
    });
    cq::EventArgs1Int args(4);
    EventArgsPtr result;
    EXPECT_TRUE(ga.RunCondition("StrCheck", &args, result));
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->Int(0), 40);
}

TEST_F(GameActionTest, ReadActionBuildsTheRecordOfTheRule) {
    auto next = GameAction::ReadAction("ToNextFloor", {"0.5", "1", "3"});
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(IsExactly<cq::EventArgs1Float2Int>(next.get()));
    EXPECT_FLOAT_EQ(next->Float(0), 0.5f);
    // Values are indexed per type, not by parameter position: "0.5" is Float(0), so the second
    // parameter "1" is Int(0) and the third "3" is Int(1).
    EXPECT_EQ(next->Int(0), 1);
    EXPECT_EQ(next->Int(1), 3);

    auto loot = GameAction::ReadAction("LootFromGroup", {"ig_crate", "2"});
    ASSERT_NE(loot, nullptr);
    EXPECT_EQ(loot->Str(0), "ig_crate");
    EXPECT_EQ(loot->Int(0), 2);

    // The rule True takes a record without values, so surplus parameters are ignored rather than
    // refused.
    auto t = GameAction::ReadAction("True", {"whatever", "7"});
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(IsExactly<EventArgs>(t.get()));

    EXPECT_EQ(GameAction::ReadAction("Teleport", {"1"}), nullptr);
    EXPECT_EQ(GameAction::ReadAction("", {}), nullptr);
}

TEST_F(GameActionTest, TooFewParametersKeepTheRecordsDefaults) {
    cqtest::LogCapture log;
    auto coin = GameAction::ReadAction("CoinChange", {"5"});
    ASSERT_NE(coin, nullptr);
    // Even the 5 that was given is not stored: with one parameter of two the whole record keeps
    // its zeros, and the shortage is logged.
    EXPECT_EQ(coin->Int(0), 0);
    EXPECT_EQ(coin->Int(1), 0);
    ASSERT_FALSE(log.lines.empty());
    EXPECT_NE(log.lines[0].find("EventArgs2Int need 2 parameter(s) to instantiated"), std::string::npos);
}

TEST_F(GameActionTest, TheTableNamesEveryRuleOnce) {
    const auto& rules = GameAction::Rules();
    // Changes with the table: adding or removing a rule means updating this number.
    EXPECT_EQ(rules.size(), 42u);
    std::vector<std::string_view> names;
    for (const auto& r : rules) names.push_back(r.name);
    // Sorting brings equal names side by side, so adjacent_find reaching the end proves there is
    // no duplicate.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
    struct Case {
        const char* name;
        GameAction::RuleKind kind;
        const char* record;
    };
    for (const Case& c : {Case{"Dice", GameAction::RuleKind::Condition, "EventArgs2Int"},
                          Case{"AllExplored", GameAction::RuleKind::Condition, "EventArgs1Int"},
                          Case{"HaveItem", GameAction::RuleKind::Condition, "EventArgs1Str"},
                          Case{"GetItem", GameAction::RuleKind::Action, "EventArgs1Str1Int"},
                          Case{"CheckRateApp", GameAction::RuleKind::Condition, "EventArgs"},
                          Case{"FinishQuest", GameAction::RuleKind::Action, "EventArgs"}}) {
        const auto* form = GameAction::FindRule(c.name);
        ASSERT_NE(form, nullptr) << c.name;
        EXPECT_EQ(form->kind, c.kind) << c.name;
        EXPECT_EQ(form->record, c.record) << c.name;
    }
}

}  // namespace
