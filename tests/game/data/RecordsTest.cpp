/*
 * Feeds small handmade tables to the data manager and checks the records it builds from them. The
 * row builders give complete rows, a test changes the fields it cares about, and cqtest::MakeData
 * loads the result as text. Row positions become ids, so the first row of a table is id 0 and the
 * expectations count on that order. Many tests start a LogCapture after loading and before the
 * first GetData, because reading a record for the first time is what logs its faults. Rule
 * handlers sit in one shared GameAction, so tests that run rules clear it first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <typeinfo>

#include <nlohmann/json.hpp>

#include "engine/core/Random.h"
#include "game/data/DataManager.h"
#include "game/frame/LogCapture.h"
#include "game/rules/GameAction.h"
#include "TableFixture.h"

namespace {

// Compares the exact dynamic type, so an object of a derived argument class does not pass as its
// base. A null pointer gives false instead of reaching typeid, which would throw on it.
template <typename T>
bool IsExactly(const cq::EventArgs* a) {
    return a && typeid(*a) == typeid(T);
}

using nlohmann::json;
using namespace cq;

// Parameters are strings even where the rule wants numbers, as in the real tables; turning them
// into numbers is part of what is tested.
json Act(const std::string& name, std::vector<std::string> params = {}) {
    return {{"action", name}, {"parameters", params}};
}
// Builds the key and val list the tables use. It is an array and not an object, so order is kept
// and a key may appear twice, which the recipe test relies on.
json Pairs(std::initializer_list<std::pair<const char*, int>> list) {
    json a = json::array();
    for (auto& [k, v] : list) a.push_back({{"key", k}, {"val", v}});
    return a;
}

// Has the fields a card needs with harmless values, so a test names only what matters to it.
// Overrides replace whole fields and can also add unknown ones, which the fault test uses for
// _typo.
json CardRow(const std::string& key, json overrides = json::object()) {
    json row = {{"key", key},           {"_title", "t"},        {"_modelPath", ""},     {"_desc", ""},
                {"_noCost", false},     {"_conditionRemain", false}, {"_openSfx", ""}, {"_closeSfx", ""},
                {"_condition", Act("")}, {"_onFlip", json::array()}, {"_onSuccess", json::array()},
                {"_onFail", json::array()}, {"_dialog", ""},    {"_dialogDesc", ""},    {"_succDialog", ""},
                {"_succDialogDesc", ""}, {"_failDialog", ""},   {"_failDialogDesc", ""},
                {"_succActionDialogs", json::array()},          {"_succActionDialogDescs", json::array()},
                {"_failActionDialogs", json::array()},          {"_failActionDialogDescs", json::array()}};
    row.update(overrides);
    return row;
}

// The growth values differ from each other, so a mix-up between fields would show.
// MonsterStartLevel is 1 here and becomes 0 in the record.
json LevelRow(const std::string& key, int depth, const std::string& next, json decks = json::array()) {
    return {{"key", key},          {"sceneName", "s"},       {"builderName", "b"}, {"depth", depth},
            {"nextWorld", next},   {"MonsterStartLevel", 1}, {"MonsterLevelup", 5}, {"HpLevelup", 1},
            {"AtkLevelup", 2},     {"DefLevelup", 3},        {"deckNames", decks}};
}

// The key is the name monsters refer to, and kind goes into the action field. Keeping them apart
// lets a test prove that the arguments are read by kind and not by key.
json SkillRow(const std::string& key, const std::string& kind) {
    return {{"key", key},         {"action", kind},      {"animation", ""},  {"effect", ""},     {"icon", ""},
            {"text", ""},         {"time", 0.5},         {"sfx", ""},        {"targetAnim", ""}, {"targetEffect", ""},
            {"targetIcon", ""},   {"targetText", ""},    {"targetTime", 0},  {"targetSfx", ""}};
}

// Holds the fields that level buffs and battle buffs share; a battle buff row needs counterbuff
// added by the test.
json BuffRow(const std::string& key, json actions) {
    return {{"key", key}, {"buffname", "n"}, {"stack", 3}, {"type", "T"}, {"priority", 1},
            {"sfx", ""},  {"effect", ""},    {"actions", actions}};
}

// Looks for the text anywhere in a logged line, so a prefix from the logger does not matter.
bool Logged(const cqtest::LogCapture& log, const std::string& text) {
    return std::any_of(log.lines.begin(), log.lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

// An empty condition name is turned into the built-in condition True, so code that runs a card
// needs no special case for cards without a condition.
TEST(Records, CardWithEmptyConditionAlwaysSucceeds) {
    // Handlers outlive a test, so those from earlier tests are dropped. The True condition below
    // still works after this without being registered.
    GameAction::Clear();
    json cards = json::array({CardRow("c_plain", {{"_onSuccess", {Act("CoinChange", {"1", "3"}), Act("DoNothing")}},
                                                  {"_succActionDialogs", {"dialog_value"}},
                                                  {"_succActionDialogDescs", {"ids_x"}}})});
    // The first dialog array is short by one: the second action simply shows no dialog.
    auto dm = cqtest::MakeData({{"CardList", cards.dump()}});
    const auto* card = dm->GetData<CardInfo>(0);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->cond.name, "True");
    ASSERT_NE(card->cond.args, nullptr);
    EventArgsPtr result;
    // Run several times, since a single success would not rule out a chance result.
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(GameAction::Instance().RunCondition(card->cond.name, card->cond.args.get(), result));
    ASSERT_EQ(card->succActions.size(), 2u);
    // The second parameter "3" has become a number by the time the record is built.
    EXPECT_EQ(card->succActions[0].action.args->Int(1), 3);
    EXPECT_EQ(card->succActions[0].dialog, "dialog_value");
    EXPECT_EQ(card->succActions[0].content, "ids_x");
    EXPECT_EQ(card->succActions[1].dialog, "");
}

TEST(Records, UnknownCardActionLogsAndHasNoArguments) {
    json cards = json::array({CardRow("c_odd", {{"_onFlip", {Act("Teleport", {"a", "b"})}}})});
    auto dm = cqtest::MakeData({{"CardList", cards.dump()}});
    // Started before the first GetData, which reads the record and logs the fault.
    cqtest::LogCapture log;
    const auto* card = dm->GetData<CardInfo>(0);
    ASSERT_EQ(card->flipActions.size(), 1u);
    EXPECT_EQ(card->flipActions[0].name, "Teleport");
    // The action stays in the list under its name but with null arguments, so callers have to test
    // args before using them.
    EXPECT_EQ(card->flipActions[0].args, nullptr);
    EXPECT_TRUE(Logged(log, "Can not read action Teleport with 2 parameter(s)"));
}

// The cards c1 to c4 get ids 0 to 3 and the groups g1 to g3 ids 0 to 2. Group g1 is named both as
// filling and as entrance, which lets the test see that it is stored once; g3 appears as a special
// card alone.
json DeckTables() {
    json cards = json::array({CardRow("c1"), CardRow("c2"), CardRow("c3"), CardRow("c4")});
    json groups = json::array({{{"key", "g1"}, {"cardlist", Pairs({{"c1", 1}})}},
                               {{"key", "g2"}, {"cardlist", Pairs({{"c2", 1}, {"c3", 1}})}},
                               {{"key", "g3"}, {"cardlist", Pairs({{"c4", 1}})}}});
    json decks = json::array({{{"key", "d"},
                               {"fillingGroups", Pairs({{"g1", 3}, {"g2", 1}})},
                               {"entranceCard", Pairs({{"g1", 1}})},
                               {"specialCard", Pairs({{"g3", 2}})}}});
    return {{"CardList", cards}, {"CardGroupList", groups}, {"DeckList", decks}};
}

// The groups are gathered in the order filling, entrance, special: g1, g2, then g3. The second
// mention of g1 adds no new entry, so there are three.
TEST(Records, DeckNamesEachGroupOnceInFirstMentionOrder) {
    json t = DeckTables();
    auto dm = cqtest::MakeData({{"CardList", t["CardList"].dump()},
                                {"CardGroupList", t["CardGroupList"].dump()},
                                {"DeckList", t["DeckList"].dump()}});
    const auto* deck = dm->GetData<DeckInfo>(0);
    ASSERT_NE(deck, nullptr);
    ASSERT_EQ(deck->groupRefs.size(), 3u);
    EXPECT_EQ(deck->groupRefs[0].Pool(), (std::vector<int>{0}));
    EXPECT_EQ(deck->groupRefs[1].Length(), 2);
    EXPECT_EQ(deck->groupRefs[2].Pool(), (std::vector<int>{3}));
    // A group's weight is the number of times it stands in the pool: g1 with 3 and g2 with 1 give
    // 0, 0, 0, 1.
    EXPECT_EQ(deck->fillGroups.Pool(), (std::vector<int>{0, 0, 0, 1}));
    // Pairs of group and count: one card from g1. In this table a group's row and its place in
    // groupRefs are the same number, so these values do not tell the two apart.
    EXPECT_EQ(deck->entranceCard, (std::vector<IntIntPair>{{0, 1}}));
    EXPECT_EQ(deck->specialCard, (std::vector<IntIntPair>{{2, 2}}));
    EXPECT_EQ(deck->EntranceCount(), 1);
    EXPECT_EQ(deck->SpecialCardCount(), 2);

    eng::Random::Seed(3);
    // The value -9 is no card id, so a slot that still holds it was not written.
    std::vector<int> buff(8, -9);
    // The pick calls return how many cards they wrote, starting at the given index. One entrance
    // goes to slot 0, two specials to slots 1 and 2, and the fill starts at slot 3.
    EXPECT_EQ(deck->PickEntranceCards(buff, 0), 1);
    EXPECT_EQ(deck->PickSpecialCards(buff, 1), 2);
    deck->PickFromGroup(4, buff, 3);
    EXPECT_EQ(buff[0], 0);
    // Group g3 holds just c4, id 3, so both special draws give the same card. A group can supply
    // more cards than it has entries.
    EXPECT_EQ(buff[1], 3);
    EXPECT_EQ(buff[2], 3);
    // Four fill draws take the four fill-pool entries once each: three from g1, one from g2.
    std::vector<int> fill(buff.begin() + 3, buff.begin() + 7);
    EXPECT_EQ(std::count(fill.begin(), fill.end(), 0), 3);
    // The single g2 draw may be c2 or c3, so either id is right.
    EXPECT_EQ(std::count_if(fill.begin(), fill.end(), [](int c) { return c == 1 || c == 2; }), 1);
    // Four cards from slot 3 end at slot 6; the slot after them must stay untouched.
    EXPECT_EQ(buff[7], -9);
    // The form without arguments draws one fill card. Card 3 belongs to g3, which is not a filling
    // group, so the result stays within 0 to 2.
    int single = deck->PickFromGroup();
    EXPECT_TRUE(single >= 0 && single <= 2);
}

// A floor number counted from the start of the first world is turned into a world and a floor
// within it, by taking off the depth of each world passed. Floor 7 is beyond w1's 5 floors, and 7
// - 5 = 2 gives world 1, floor 2.
TEST(Records, LevelWalkFollowsNextWorld) {
    json decks = json::array({{{"decks", json::array({{{"key", "lay_a"}, {"val", "d"}}})}}});
    json levels = json::array({LevelRow("w1", 5, "w2", decks), LevelRow("w2", 4, "w3"), LevelRow("loop", 0, "loop")});
    json t = DeckTables();
    auto dm = cqtest::MakeData({{"LevelList", levels.dump()},
                                {"CardList", t["CardList"].dump()},
                                {"CardGroupList", t["CardGroupList"].dump()},
                                {"DeckList", t["DeckList"].dump()}});
    EXPECT_EQ(dm->GetLevelFromConfigName(7), IntIntPair(1, 2));
    EXPECT_EQ(dm->GetLevelFromConfigName(4), IntIntPair(0, 4));
    EXPECT_EQ(dm->GetLevelFromConfigName(0), IntIntPair(0, 0));
    cqtest::LogCapture log;
    // The two worlds have 5 + 4 = 9 floors, so 8 is the last valid number. Floor 9 would belong to
    // w3, which is not in the table, and the walk ends with -1 for both parts.
    EXPECT_EQ(dm->GetLevelFromConfigName(9), IntIntPair(-1, -1));
    EXPECT_TRUE(Logged(log, "can not find level config of 9"));

    const auto* w1 = dm->GetData<LevelInfo>(0);
    // The table counts monster levels from 1 and the record from 0.
    EXPECT_EQ(w1->monsterStartLevel, 0);
    EXPECT_EQ(w1->HPLevelup, 1);
    std::string map;
    // The level has one deckNames entry, and floor 3 is served by it. The return value is the
    // deck's id, and the layout name comes back through map.
    EXPECT_EQ(w1->GetDeckID(3, map), 0);
    EXPECT_EQ(map, "lay_a");
    // A level without decks gives -1 and also empties map, so the layout name from the call before
    // does not linger.
    EXPECT_EQ(dm->GetData<LevelInfo>(1)->GetDeckID(0, map), -1);
    EXPECT_EQ(map, "");
}

// Two worlds of depth 0 point at each other, so the walk never uses up a floor and never meets a
// missing world. It must still end and report failure; a walk without such a stop would hang here.
TEST(Records, WorldsWithoutFloorsEndTheWalk) {
    json levels = json::array({LevelRow("a", 0, "b"), LevelRow("b", 0, "a")});
    auto dm = cqtest::MakeData({{"LevelList", levels.dump()}});
    cqtest::LogCapture log;
    EXPECT_EQ(dm->GetLevelFromConfigName(3), IntIntPair(-1, -1));
    EXPECT_TRUE(Logged(log, "can not find level config of 3"));
}

// The three skills get ids 0, 1 and 2. Drain has the known kind Leech under another name, and Odd
// has a kind that no reader knows. The caller supplies the attack list.
json MonsterTables(json onAttack) {
    json types = json::array({{{"key", "mt_a"}, {"icon", "i"}, {"species", "undead"}, {"deadSfx", ""},
                               {"baseAttributes", {10, 1, 2}}, {"incrAttributes", {1, 0, 1}}}});
    json skills = json::array({SkillRow("Attack", "Attack"), SkillRow("Drain", "Leech"), SkillRow("Odd", "Juggle")});
    json monsters = json::array({{{"key", "mon_a"}, {"monsterType", "mt_a"}, {"OnRoundStart", json::array()},
                                  {"OnAttack", onAttack}, {"OnDead", json::array()}}});
    return {{"MonsterTypeList", types}, {"SkillList", skills}, {"MonsterList", monsters}};
}

// A monster's action names a row of the skill table, and that row's kind decides how the
// parameters are read.
TEST(Records, MonsterSkillsAreReadByTheirSkillKind) {
    json t = MonsterTables({Act("Attack"), Act("Drain", {"0.5", "2"})});
    auto dm = cqtest::MakeData({{"MonsterTypeList", t["MonsterTypeList"].dump()},
                                {"SkillList", t["SkillList"].dump()},
                                {"MonsterList", t["MonsterList"].dump()}});
    const auto* mon = dm->GetData<MonsterInfo>(0);
    ASSERT_NE(mon, nullptr);
    ASSERT_NE(mon->typeInfo, nullptr);
    EXPECT_EQ(mon->typeInfo->species, CharacterSpecie::Undead);
    EXPECT_EQ(mon->typeInfo->baseAttributes[0], 10);
    ASSERT_EQ(mon->onAttack.size(), 2u);
    EXPECT_EQ(mon->onAttack[0].skillId, 0);
    // An attack takes no parameters but still gets a plain argument object, so null stays the mark
    // of a failed read.
    EXPECT_TRUE(IsExactly<EventArgs>(mon->onAttack[0].args.get()));
    EXPECT_EQ(mon->onAttack[1].skillId, 1);
    ASSERT_NE(mon->onAttack[1].args, nullptr);
    // Drain's row says Leech, which reads two decimals; the whole number "2" is taken as 2.0.
    EXPECT_TRUE(IsExactly<EventArgs2Float>(mon->onAttack[1].args.get()));
    EXPECT_FLOAT_EQ(mon->onAttack[1].args->Float(0), 0.5f);
    EXPECT_FLOAT_EQ(mon->onAttack[1].args->Float(1), 2.0f);
}

// Faulty skills keep their place in the list, so the entries still line up with the table row. The
// two cases can be told apart: an unknown key gives id -1, while an unknown kind keeps the valid
// id 2 with null arguments.
TEST(Records, MonsterSkillFaultsAreLoggedAndKept) {
    json t = MonsterTables({Act("Nope", {"1"}), Act("Odd")});
    auto dm = cqtest::MakeData({{"MonsterTypeList", t["MonsterTypeList"].dump()},
                                {"SkillList", t["SkillList"].dump()},
                                {"MonsterList", t["MonsterList"].dump()}});
    cqtest::LogCapture log;
    const auto* mon = dm->GetData<MonsterInfo>(0);
    ASSERT_EQ(mon->onAttack.size(), 2u);
    EXPECT_EQ(mon->onAttack[0].skillId, -1);
    EXPECT_TRUE(Logged(log, "Can not read skill with ID Nope"));
    EXPECT_TRUE(Logged(log, "Something is wrong when read skill: skill Nope = -1. Length of skill parameters is 1"));
    EXPECT_EQ(mon->onAttack[1].skillId, 2);
    EXPECT_EQ(mon->onAttack[1].args, nullptr);
    EXPECT_TRUE(Logged(log, "Something is wrong when read skill: skill Odd = 2. Length of skill parameters is 0"));
}

// Level buffs choose the argument type by action name, so an unknown name leaves null arguments
// and a log line. Battle buffs read two decimals whatever the name is.
TEST(Records, BuffReaders) {
    json level = json::array({BuffRow("lb", {Act("HpChange", {"0.1", "2"}), Act("LoseItem", {"random", "1"}),
                                             Act("ChangeCoin", {"1", "4"}), Act("Sing", {"x"})})});
    json battleRow = BuffRow("bb", {Act("AnythingAtAll", {"1.5", "3"})});
    // The table field is counterbuff and the record member counterbuffs; this is the one field the
    // shared builder leaves out.
    battleRow["counterbuff"] = {"Bleeding"};
    auto dm = cqtest::MakeData({{"LevelBuffList", level.dump()}, {"BattleBuffList", json::array({battleRow}).dump()}});
    cqtest::LogCapture log;
    const auto* lb = dm->GetData<LevelBuffInfo>(0);
    ASSERT_EQ(lb->actions.size(), 4u);
    EXPECT_TRUE(IsExactly<EventArgs2Float>(lb->actions[0].args.get()));
    EXPECT_TRUE(IsExactly<EventArgs1Str1Int>(lb->actions[1].args.get()));
    EXPECT_TRUE(IsExactly<EventArgs2Int>(lb->actions[2].args.get()));
    EXPECT_EQ(lb->actions[3].args, nullptr);
    EXPECT_TRUE(Logged(log, "Can not read action Sing with 1 parameter(s)"));
    const auto* bb = dm->GetData<BattleBuffInfo>(0);
    ASSERT_EQ(bb->actions.size(), 1u);
    EXPECT_FLOAT_EQ(bb->actions[0].args->Float(0), 1.5f);
    EXPECT_FLOAT_EQ(bb->actions[0].args->Float(1), 3.0f);
    EXPECT_EQ(bb->counterbuffs, (std::vector<std::string>{"Bleeding"}));
}

// The caller gives the skills; the inventory stays empty and the numbers below are filled in one
// loop.
json HeroRow(const std::string& key, json skills) {
    json row = {{"key", key}, {"name", ""}, {"desc", ""}, {"story", ""}, {"inventory", json::array()},
                {"skillName", ""}, {"skills", skills}};
    // Each of these numeric fields gets 1, so the row is complete without naming values the test
    // does not look at.
    for (const char* f : {"hp", "attack", "defence", "light", "lightMax", "strength", "endurance", "agile", "luck",
                          "alchemy", "blacksmith", "survival", "strengthFactor", "enduranceFactor", "agileFactor",
                          "luckFactor", "floorScoreFactor", "roomScoreFactor", "killScoreFactor", "coinScoreFactor"})
        row[f] = 1;
    return row;
}

// Checks how references by key become ids in heroes, artifact sets and tutorial steps, and what a
// key that leads nowhere does.
TEST(Records, ProgressionReferences) {
    json heroes = json::array({HeroRow("h0", {Act("AttackBonus", {"demon", "3"}), Act("Fly", {"1"})})});
    json sets = json::array({{{"key", "as0"}, {"name", ""}, {"shard", "shard1"}, {"artifacts", {"ar_a"}},
                              {"portalLevel", 5}, {"player", ""}}});
    json shards = json::array({{{"key", "shard1"}, {"name", ""}, {"texture", ""}, {"price", 5}}});
    json tutorial = json::array({{{"key", "t0"}, {"save", false}, {"tutorialLevel", ""}, {"levelDepth", 0}},
                                 {{"key", "t1"}, {"save", true}, {"tutorialLevel", "w_missing"}, {"levelDepth", 0}}});
    auto dm = cqtest::MakeData({{"HeroList", heroes.dump()}, {"ArtifactSetList", sets.dump()},
                                {"ShardList", shards.dump()}, {"TutorialList", tutorial.dump()}});
    cqtest::LogCapture log;
    const auto* hero = dm->GetData<HeroInfo>(0);
    ASSERT_EQ(hero->skills.size(), 2u);
    EXPECT_TRUE(IsExactly<EventArgs1Str1Int>(hero->skills[0].args.get()));
    // The string and the number have separate counters: "demon" is string 0 and 3 is int 0,
    // although 3 is the second parameter.
    EXPECT_EQ(hero->skills[0].args->Str(0), "demon");
    EXPECT_EQ(hero->skills[0].args->Int(0), 3);
    EXPECT_EQ(hero->skills[1].args, nullptr);
    EXPECT_TRUE(Logged(log, "Can not read hero skill Fly with 1 parameter(s)"));

    const auto* set = dm->GetData<ArtifactSetInfo>(0);
    EXPECT_EQ(set->shard, 0);
    // An empty hero key is looked up like any other, so it gives -1 and logs a line with nothing
    // before the full stop. The tutorial level below treats an empty key differently.
    EXPECT_EQ(set->player, -1);
    EXPECT_TRUE(Logged(log, "HeroInfo:can not find id for ."));

    // The lines from the artifact set have to go, or the check for an empty log below would fail.
    log.lines.clear();
    // An empty level key means no level: -1 without a log line. A key that is given but missing
    // also gives -1, and the log is what tells the two cases apart.
    EXPECT_EQ(dm->GetData<TutorialInfo>(0)->tutorialLevel, -1);
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(dm->GetData<TutorialInfo>(1)->tutorialLevel, -1);
    EXPECT_TRUE(Logged(log, "LevelInfo:can not find id for w_missing."));
    EXPECT_EQ(dm->TutorialListCount(), 2);
}

// The actions are empty, which makes the item unusable until a test adds some.
json ItemRow(const std::string& key) {
    return {{"key", key}, {"stack", 3}, {"name", ""}, {"desc", ""}, {"icon", ""}, {"removable", true},
            {"requireTarget", false}, {"actions", json::array()}};
}
// The reagents come from the caller as key and val pairs; the upgrade lists are all empty, so they
// agree in length.
json RecipeRow(const std::string& key, json reagents) {
    return {{"key", key}, {"products", {"a"}}, {"recipe", reagents}, {"type", "Alchemy"}, {"require", 1},
            {"upgradeCosts", json::array()}, {"upgradeDesc", json::array()}, {"alsoUpgrade", json::array()}};
}

// The items a, b and c have ids 0, 1 and 2. Recipe r0 lists b twice, with 2 and then 5, and must
// appear once with the first amount. The answer for b is therefore recipe 0 with 2 and recipe 2
// with 1.
TEST(Records, RecipesWithReagentAreCollectedOnceAndKept) {
    json items = json::array({ItemRow("a"), ItemRow("b"), ItemRow("c")});
    json recipes = json::array({RecipeRow("r0", Pairs({{"b", 2}, {"b", 5}})), RecipeRow("r1", Pairs({{"a", 1}})),
                                RecipeRow("r2", Pairs({{"a", 1}, {"b", 1}}))});
    auto dm = cqtest::MakeData({{"InventoryItemList", items.dump()}, {"RecipeList", recipes.dump()}});
    EXPECT_EQ(dm->GetRecipesWithReagent(1), (std::vector<IntIntPair>{{0, 2}, {2, 1}}));
    // Held by reference, because the address is compared below. The second call must return the
    // same stored list, even when no recipe uses the item and the list is empty.
    const auto& none = dm->GetRecipesWithReagent(2);
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(&dm->GetRecipesWithReagent(2), &none);
    EXPECT_EQ(dm->GetData<RecipeInfo>(0)->type, PlayerSkill::Alchemy);
}

// Two rows share difficulty 1, and the earlier one, b, must win. A difficulty without a row gives
// a null pointer, so callers have to test for it.
TEST(Records, TaskLevelByDifficulty) {
    auto row = [](const std::string& key, int diff) {
        return json{{"key", key}, {"questDifficulty", diff}, {"startDisplayLevel", 0}, {"questWorld", ""},
                    {"shardType", ""}, {"shardCount", 1},
                    {"reward", {{{"type", "Coin"}, {"key", ""}, {"val", 60}}}}};
    };
    auto dm = cqtest::MakeData({{"TaskLevelList", json::array({row("a", 2), row("b", 1), row("c", 1)}).dump()}});
    const auto* one = dm->GetTasksLeveInfoByDiff(1);
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->key, "b");
    EXPECT_EQ(one->reward[0].val, 60);
    EXPECT_EQ(dm->GetTasksLeveInfoByDiff(7), nullptr);
}

// One table with many faults shows that reading goes on after each of them. Rows without a usable
// key are named by their position from 0, so the number 42 is row #2 and the empty key is row #3.
TEST(Records, ReadingFaultsNameFileRowAndField) {
    json cards = json::array({CardRow("c_ok"), CardRow("c_bad", {{"_noCost", "yes"}, {"_typo", 1}}), 42,
                              CardRow(""), CardRow("c_ok")});
    cards[1].erase("_desc");
    // The first action is correct and the second has a number as its name, so the fault path must
    // carry the index 1.
    cards[1]["_onSuccess"] = {Act("DoNothing"), {{"action", 3}, {"parameters", {"x"}}}};
    ContentReport report;
    auto dm = cqtest::MakeData({{"CardList", cards.dump()}}, &report);
    std::vector<std::string> lines;
    for (const auto& f : report.Faults()) lines.push_back(f.Line());
    auto has = [&](const std::string& l) { return std::find(lines.begin(), lines.end(), l) != lines.end(); };
    EXPECT_TRUE(has("CardList.json: row c_bad: field _noCost: expected a bool, found a string"));
    EXPECT_TRUE(has("CardList.json: row c_bad: field _desc: missing"));
    EXPECT_TRUE(has("CardList.json: row c_bad: field _typo: unknown field"));
    EXPECT_TRUE(has("CardList.json: row c_bad: field _onSuccess[1].action: expected a string, found an integer"));
    EXPECT_TRUE(has("CardList.json: row #2: expected an object, found an integer"));
    EXPECT_TRUE(has("CardList.json: row #3: field key: empty; a row without a key is left out, which moves the ids of every later row"));
    // The repeated row is named by its key, and the message points back to row #0 as the first
    // holder.
    EXPECT_TRUE(has("CardList.json: row c_ok: field key: repeats the key of row #0"));
    for (const auto& l : lines) SCOPED_TRACE(l);

    ContentReport broken;
    DataManager dm2;
    // A failed load returns false and adds its fault to the report it was given. The same report
    // serves both calls, so the second failure is fault 1.
    EXPECT_FALSE(dm2.LoadTable("CardList", "[{\"key\": ", "CardList.json", broken));
    ASSERT_EQ(broken.Size(), 1u);
    EXPECT_EQ(broken.Faults()[0].Line().rfind("CardList.json: not valid JSON: ", 0), 0u) << broken.Faults()[0].Line();
    EXPECT_FALSE(dm2.LoadTable("NoList", "[]", "NoList.json", broken));
    EXPECT_EQ(broken.Faults()[1].Line(), "NoList.json: no table is called NoList");
}

// A part may be given as a name in any of the tested spellings or as a number: "shield" in small
// letters finds Shield and 3 gives Armor. A 9 is out of range and "Cape" is no known name, so both
// are faults.
TEST(Records, EnumFieldsTakeNamesOrValues) {
    auto eq = [](json part) {
        return json{{"key", "e"}, {"icon", ""}, {"name", ""}, {"part", part}, {"durability", 1}, {"effects", {0, 0, 1}}};
    };
    ContentReport report;
    auto dm = cqtest::MakeData({{"EquipmentList", json::array({eq("shield"), eq(3), eq(9), eq("Cape")}).dump()}}, &report);
    EXPECT_EQ(dm->GetData<EquipmentInfo>(0)->part, EquipType::Shield);
    EXPECT_EQ(dm->GetData<EquipmentInfo>(1)->part, EquipType::Armor);
    ASSERT_EQ(report.Size(), 5u);  // two bad values, and the three repeated keys
    // Row 1 reports its repeated key first, as fault 0; the bad value in row 2 follows at index 1.
    // The test depends on faults staying in the order they were found.
    EXPECT_EQ(report.Faults()[1].Line(),
              "EquipmentList.json: row e: field part: value 9 is not one of 0..4 (MainHand, OffHand, Shield, Armor, Trinket)");
}

// An item runs its actions in order, and an action that gives no result ends the use as a failure.
// What earlier actions did is not taken back: HealthChange has already run once when the first use
// fails.
TEST(Records, ItemUseStopsAtTheFirstActionWithoutResult) {
    GameAction::Clear();
    json row = ItemRow("it_x");
    row["actions"] = {Act("HealthChange", {"1", "2"}), Act("LightChange", {"3", "3"})};
    auto dm = cqtest::MakeData({{"InventoryItemList", json::array({row, ItemRow("it_y")}).dump()}});
    const auto* item = dm->GetData<InventoryItemInfo>(0);
    EXPECT_TRUE(item->Usable());
    EXPECT_FALSE(dm->GetData<InventoryItemInfo>(1)->Usable());
    int calls = 0;
    // The handler gets the item's own arguments first and the caller's target second. A non-null
    // return means the action had a result, which lets the next one run.
    GameAction::Instance().RegisterAction("HealthChange", [&](const EventArgs* a, const EventArgs* info) -> EventArgsPtr {
        ++calls;
        EXPECT_EQ(a->Int(1), 2);
        EXPECT_EQ(info->Int(0), 77);
        return std::make_shared<EventArgs>();
    });
    EventArgs1Int target(77);
    EXPECT_FALSE(item->Use(&target));  // LightChange is not registered
    EXPECT_EQ(calls, 1);
    GameAction::Instance().RegisterAction("LightChange", [](const EventArgs*, const EventArgs*) -> EventArgsPtr {
        return std::make_shared<EventArgs>();
    });
    // The same item and target now succeed, because both actions have a handler that returns a
    // result.
    EXPECT_TRUE(item->Use(&target));
    // The HealthChange handler refers to the local variable calls, which is gone once the test
    // returns. Leaving it registered would let a later test call into dead memory.
    GameAction::Clear();
}

}  // namespace
