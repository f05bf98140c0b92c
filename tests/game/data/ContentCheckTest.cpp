/*
 * Runs the content checker over the shipped tables and over temporary copies broken on purpose,
 * then compares the fault lines it reports with the expected text. A test copies the content
 * folder, rewrites rows through Edit, loads the result into a DataManager and hands that to
 * ContentCheck. Loading and checking write to one ContentReport, so unreadable files and broken
 * rules end up in the same list of lines. The order matters: load the folder, attach the tables,
 * build the records where the table check needs them, then check. The last test does the same from
 * outside, through the built command and its exit status.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include <nlohmann/json.hpp>

#include "game/data/ContentCheck.h"
#include "game/data/DataManager.h"
#include "game/rules/GameAction.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Loading gets the same report as the check, so a table that can not be parsed shows up among the
// returned lines beside the rule faults. The folder string given to ContentCheck becomes the front
// of those lines, which is why the tests build their expectations from tables.string().
std::vector<std::string> CheckTables(const fs::path& tables) {
    cq::ContentReport report;
    cq::DataManager data;
    data.LoadFolder(tables, report);
    data.AttachTables();
    data.BuildAllRecords();
    cq::ContentCheck(data, report, tables.string()).CheckTables();
    std::vector<std::string> lines;
    for (const auto& f : report.Faults()) lines.push_back(f.Line());
    return lines;
}

// The copy lives inside the caller's TempDir, so the TempDir has to stay in scope as long as the
// returned path is used. Tests change this copy and leave the source tree as it was.
fs::path CopyContent(const cqtest::TempDir& tmp) {
    fs::path dir = tmp / "content";
    fs::copy(cqtest::SourceDir() / "content", dir, fs::copy_options::recursive);
    return dir;
}

// Reads the whole file, lets the callback change the parsed rows in place and writes everything
// back. The parse throws on malformed text, so a file can be edited only while it is valid JSON.
void Edit(const fs::path& file, const std::function<void(json&)>& change) {
    json j = json::parse(cqtest::ReadFile(file));
    change(j);
    cqtest::WriteFile(file, j.dump(1));
}

// Compares whole lines, so the path, row, field and message must all match exactly. Where the end
// of a message depends on shipped data, the tests search for a part of the line instead.
bool Has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Puts one fault on each line for failure messages, so a failed expectation also shows what the
// checker did report.
std::string Joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines) s += l + "\n";
    return s;
}

// Guards the real content: a single fault in the source tables fails this test and prints the
// fault.
TEST(ContentCheck, ShippedTablesAreClean) {
    auto lines = CheckTables(cqtest::SourceDir() / "content" / "tables");
    EXPECT_TRUE(lines.empty()) << Joined(lines);
}

// Breaks several tables at once and expects a separate line for each break, which also shows that
// one fault does not stop the check from reaching the others.
TEST(ContentCheck, BrokenCopyNamesFileRowAndField) {
    cqtest::TempDir tmp;
    fs::path dir = CopyContent(tmp);
    fs::path tables = dir / "tables";
    Edit(tables / "CardGroupList.json", [](json& rows) { rows[0]["cardlist"][0]["key"] = "c_nowhere"; });
    // Two faults in one row: a reference to a missing world and a depth of 0. Both must be
    // reported for the same key.
    Edit(tables / "LevelList.json", [](json& rows) {
        rows[0]["nextWorld"] = "w_gone";
        rows[0]["depth"] = 0;
    });
    Edit(tables / "RecipeList.json", [](json& rows) { rows[0]["upgradeDesc"] = json::array(); });
    // Puts rules in the wrong slots: a condition among the success actions and an action as the
    // condition. The first success action is of the right sort but has "x" where a number belongs,
    // so its fault points at parameters[1].
    Edit(tables / "CardList.json", [](json& rows) {
        rows[0]["_onSuccess"] = {{{"action", "CoinChange"}, {"parameters", {"3", "x"}}},
                                 {{"action", "StrCheck"}, {"parameters", {"3"}}}};
        rows[0]["_condition"] = {{"action", "GetItem"}, {"parameters", {"it_bread", "1"}}};
    });
    Edit(tables / "MonsterList.json", [](json& rows) { rows[0]["OnAttack"] = json::array(); });
    // Written directly, because Edit can produce only valid JSON and this text must stop in the
    // middle of a row.
    cqtest::WriteFile(tables / "ShardList.json", "[{\"key\": \"shard1\",");

    // The keys are read back from the edited files rather than written here, so the test survives
    // a reordering of the shipped rows. None of the edits above changes a key or moves row 0.
    const std::string groupKey = json::parse(cqtest::ReadFile(tables / "CardGroupList.json"))[0]["key"];
    const std::string level = json::parse(cqtest::ReadFile(tables / "LevelList.json"))[0]["key"];
    const json card = json::parse(cqtest::ReadFile(tables / "CardList.json"))[0];
    const std::string recipe = json::parse(cqtest::ReadFile(tables / "RecipeList.json"))[0]["key"];
    const std::string monster = json::parse(cqtest::ReadFile(tables / "MonsterList.json"))[0]["key"];
    const std::string t = tables.string() + "/";

    auto lines = CheckTables(tables);
    SCOPED_TRACE(Joined(lines));
    EXPECT_TRUE(Has(lines, t + "CardGroupList.json: row " + groupKey +
                               ": field cardlist[0].key: \"c_nowhere\" is not a key of the CardList table"));
    EXPECT_TRUE(Has(lines, t + "LevelList.json: row " + level + ": field nextWorld: \"w_gone\" is not a key of the LevelList table"));
    EXPECT_TRUE(Has(lines, t + "LevelList.json: row " + level + ": field depth: a world needs at least one floor"));
    // The 2 comes from the shipped first recipe, which must keep two upgrade steps for this line
    // to match. The edit emptied the descriptions only.
    EXPECT_TRUE(Has(lines, t + "RecipeList.json: row " + recipe + ": field upgradeDesc: has 0 entries for 2 upgrade steps"));
    const std::string c = t + "CardList.json: row " + card["key"].get<std::string>() + ": field ";
    EXPECT_TRUE(Has(lines, c + "_condition: \"GetItem\" is an action, not a condition"));
    EXPECT_TRUE(Has(lines, c + "_onSuccess[0].parameters[1]: \"x\" is not a whole number"));
    EXPECT_TRUE(Has(lines, c + "_onSuccess[1]: \"StrCheck\" is a condition, not an action"));
    EXPECT_TRUE(Has(lines, t + "MonsterList.json: row " + monster +
                               ": field OnAttack: no Attack-kind skill: the monster would deal no normal damage"));
    // The JSON parser's own message follows the colon, so just the start of the line is compared;
    // rfind with position 0 is a prefix test.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
        return l.rfind(t + "ShardList.json: not valid JSON: ", 0) == 0;
    }));
}

// Calls CheckLayouts alone with layouts made by hand. The records are not built here; loading and
// attaching the tables is enough for this check.
TEST(ContentCheck, LayoutsMustFitTheirDecks) {
    cqtest::TempDir tmp;
    fs::path tables = CopyContent(tmp) / "tables";
    cq::ContentReport report;
    cq::DataManager data;
    data.LoadFolder(tables, report);
    data.AttachTables();
    // The copy is unedited, so the report must still be empty. Later faults then come from the
    // layouts alone.
    ASSERT_TRUE(report.Empty());
    // A task world's first floor: its deck draws the entrance and the stairs among the random slots.
    const auto& levels = data.Table<cq::LevelList>().Items();
    // Looked up by key instead of by row number, so new worlds in the table do not shift the test
    // to another level.
    const auto task = std::find_if(levels.begin(), levels.end(), [](const auto& l) { return l.key == "tw_a"; });
    ASSERT_NE(task, levels.end());
    const auto& level = *task;
    // The entry pairs a layout name (key) with a deck name (val). The handmade layout is stored
    // under that same key, so it takes the place of the one this level asks for.
    const auto& entry = level.deckNames.at(0).decks.at(0);
    // A layout with a single deck cell can not take the deck's entrance and special cards.
    std::map<std::string, cq::LayoutData> layouts;
    // The values are name, x, y, blocked, card group and entrance, in the order ReadLayouts fills
    // them. L/b sits on L/a's place and names a missing group; L/c has a negative x and is blocked
    // yet names a group. L/b has its own group and L/c is blocked, which leaves L/a as the one
    // deck cell in the message.
    layouts[entry.key] = {"lay.json",
                          {{"L/a", 0, 0, false, "", false},
                           {"L/b", 0, 0, false, "cg_nope", true},
                           {"L/c", -1, 1, true, "cg_nope", false}}};
    cq::ContentCheck(data, report, tables.string()).CheckLayouts(layouts);
    std::vector<std::string> lines;
    for (const auto& f : report.Faults()) lines.push_back(f.Line());
    SCOPED_TRACE(Joined(lines));
    EXPECT_TRUE(Has(lines, "lay.json: row L/b: field _x: another node already sits at (0, 0)"));
    EXPECT_TRUE(Has(lines, "lay.json: row L/b: field _cardGroup: \"cg_nope\" is not a key of the CardGroupList table"));
    EXPECT_TRUE(Has(lines, "lay.json: row L/c: field _x: can not be negative"));
    EXPECT_TRUE(Has(lines, "lay.json: row L/c: field _cardGroup: a blocked cell never holds a card"));
    // The number of cards the deck draws depends on the shipped deck, so the line is checked in
    // two pieces around it.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
        return l.find("LevelList.json: row " + level.key + ": field deckNames[0].decks[0]: deck " + entry.val + " draws ") !=
                   std::string::npos &&
               l.find("but layout " + entry.key + " has 1 deck cells") != std::string::npos;
    }));
}

// The floor layouts of a content folder as the check reads them: each TileController node.
std::map<std::string, cq::LayoutData> ReadLayouts(const fs::path& folder) {
    std::map<std::string, cq::LayoutData> layouts;
    // Takes each entry of the folder as a layout and does not descend into subfolders. An entry
    // that is not JSON makes the parse throw and fails the test.
    for (const auto& e : fs::directory_iterator(folder)) {
        const json root = json::parse(cqtest::ReadFile(e.path()));
        cq::LayoutData layout{e.path().string(), {}};
        for (const auto& tile : root["children"]) {
            // The tile's data is taken from its first component, so the order of components in the
            // layout file matters here.
            const json& c = tile["components"][0];
            layout.nodes.push_back({tile["name"], c["_x"], c["_y"], c["_blocked"], c["_cardGroup"], c["_entrance"]});
        }
        // The key is the file name without its extension, so lay_tut_3x3.json becomes lay_tut_3x3,
        // the form in which decks name their layout.
        layouts[e.path().stem().string()] = std::move(layout);
    }
    return layouts;
}

// What play relies on beyond the keys: the flow of cards, the first steps of a new account, a task for
// every kind and difficulty, and a path of play to every row.
TEST(ContentCheck, PlayRulesNameFileRowAndField) {
    // The edits depend on each other across tables: hero0 is read before the artifact set uses it,
    // and art1 before the artifact edit looks for it. Keep that order. The strings declared below
    // carry the chosen keys to the expected lines.
    cqtest::TempDir tmp;
    fs::path dir = CopyContent(tmp);
    fs::path tables = dir / "tables";
    std::string stairs, checked, hero0, set0, art1, layer0, firstItem, tutorialStairs;
    Edit(tables / "CardList.json", [&](json& rows) {
        // Copied before row 0 is changed, so the orphan has none of the faults planted below. Its
        // key is new and no card group names it, so no deck can draw it.
        json orphan = rows[0];
        orphan["key"] = "c_orphan";
        rows.push_back(orphan);
        rows[0]["_conditionRemain"] = true;
        rows[0]["_noCost"] = false;
        for (auto& c : rows) {
            const json& acts = c["_onSuccess"];
            const bool down = std::any_of(acts.begin(), acts.end(), [](const json& a) { return a["action"] == "ToNextFloor"; });
            const std::string key = c["key"];
            // Picks the first card outside the tutorial that leads to the next floor and gives it
            // a dialog. Tutorial stairs are told apart by the c_tut prefix and get a different
            // fault below.
            if (down && stairs.empty() && key.rfind("c_tut", 0) != 0) {
                stairs = key;
                c["_dialog"] = "dialog_event";
            } else if (down && tutorialStairs.empty() && key.rfind("c_tut", 0) == 0) {
                // Rule parameters are strings in the tables, so the new third parameter is "3" and
                // not a number.
                tutorialStairs = key;
                for (auto& a : c["_onSuccess"])
                    if (a["action"] == "ToNextFloor") a["parameters"][2] = "3";
            }
            // Takes the first card with a StrCheck condition and adds an action that needs an item
            // from the condition. The two dialog arrays grow along with the action list, so the
            // new action has its own dialog entries.
            if (checked.empty() && c["_condition"]["action"] == "StrCheck") {
                checked = key;
                c["_onSuccess"].push_back({{"action", "RemoveItem"}, {"parameters", {"it_bread", "1"}}});
                c["_succActionDialogs"].push_back("");
                c["_succActionDialogDescs"].push_back("");
            }
        }
    });
    Edit(tables / "InventoryItemList.json", [&](json& rows) {
        rows[0]["actions"].push_back({{"action", "RemoveItem"}, {"parameters", {"it_bread", "1"}}});
        // Copied after the extra action was added, so its actions are emptied again. That leaves
        // an item that can not be used, which the first hero then carries into the tutorial.
        json orphan = rows[0];
        orphan["key"] = "it_orphan";
        orphan["actions"] = json::array();
        rows.push_back(orphan);
        firstItem = rows[0]["key"];
    });
    Edit(tables / "HeroList.json", [&](json& rows) {
        hero0 = rows[0]["key"];
        // Gives it_orphan a place in play: the starting pack. It must then raise the tutorial
        // fault but no fault about being out of reach, as the last expectation of this test
        // states.
        rows[0]["inventory"] = {"it_orphan"};
    });
    Edit(tables / "ArtifactSetList.json", [&](json& rows) {
        set0 = rows[0]["key"];
        rows[0]["player"] = hero0;
        // The second artifact of the first set; the next edit looks up its row by this key.
        art1 = rows[0]["artifacts"][1];
    });
    Edit(tables / "ArtifactList.json", [&](json& rows) {
        for (auto& a : rows)
            if (a["key"] == art1) {
                // All bonuses are zero and the shard price is 2, so one artifact breaks two
                // separate rules.
                a["playerAttributes"] = {0, 0, 0, 0};
                a["skillAttributes"] = {0, 0, 0};
                a["shardRequired"] = 2;
            }
    });
    Edit(tables / "LayerList.json", [&](json& rows) {
        layer0 = rows[0]["key"];
        // Above the limit of 20 coins that the expected line names for floor 0.
        rows[0]["gridCost"] = 25;
    });
    Edit(tables / "LevelList.json", [](json& rows) {
        // Keeps row 0's own nextWorld, but no world leads to the new key, so the walk from row 0
        // never arrives at it.
        json orphan = rows[0];
        orphan["key"] = "w_orphan";
        rows.push_back(orphan);
    });
    Edit(tables / "TaskList.json", [](json& rows) {
        json kept = json::array();
        // Leaves out all tasks with targetType 1, so the board has no event task to show.
        for (auto& t : rows)
            if (t["targetType"] != 1) kept.push_back(t);
        // The first kept task becomes row 0 of the new file, and firstTask below reads its key
        // from there. It now asks for an item the task worlds do not give.
        kept[0]["targetId"] = {"it_orphan"};
        rows = kept;
    });
    Edit(tables / "TaskLevelList.json", [](json& rows) {
        json kept = json::array();
        // Removes the dungeon rows of difficulty 2, which leaves tasks of that difficulty without
        // a dungeon.
        for (auto& l : rows)
            if (l["questDifficulty"] != 2) kept.push_back(l);
        rows = kept;
    });
    const json firstTask = json::parse(cqtest::ReadFile(tables / "TaskList.json"))[0];
    // If the shipped cards had no match for one of these searches, its key would stay empty and
    // the expected lines would be meaningless. Stopping here points at the search instead.
    ASSERT_FALSE(stairs.empty() || checked.empty() || tutorialStairs.empty());

    cq::ContentReport report;
    cq::DataManager data;
    data.LoadFolder(tables, report);
    data.AttachTables();
    data.BuildAllRecords();
    // One checker runs both passes over the same tables, and both add to the same report.
    cq::ContentCheck check(data, report, tables.string());
    check.CheckTables();
    check.CheckPaths(ReadLayouts(dir / "layouts"));
    std::vector<std::string> lines;
    for (const auto& f : report.Faults()) lines.push_back(f.Line());
    SCOPED_TRACE(Joined(lines));
    const std::string t = tables.string() + "/";
    const std::string card0 = json::parse(cqtest::ReadFile(tables / "CardList.json"))[0]["key"];
    // These are starts of lines. Some messages go on with details from the shipped data, such as
    // the world named after the tutorial stairs' fault.
    const std::string expected[] = {
        "CardList.json: row " + stairs + ": field _dialog: stairs, exits, gates and stations go on without a question",
        "CardList.json: row " + card0 + ": field _noCost: a card that stays after a failed condition must cost no light, or each try costs one",
        "ArtifactSetList.json: row " + set0 + ": field player: hero row 0 is every account's first hero; no set unlocks it",
        "HeroList.json: row " + hero0 + ": field inventory[0]: the tutorial uses this item: it must be usable without a target",
        "ArtifactList.json: row " + art1 + ": field playerAttributes: an artifact gives no bonus at all",
        "ArtifactList.json: row " + art1 + ": field shardRequired: the first set's artifacts need exactly 1 shard: the tutorial's one shard completes one",
        "LayerList.json: row " + layer0 + ": field gridCost: floor 0's rooms must cost at most 20 coins, what the tutorial leaves the player",
        "TaskLevelList.json: field questDifficulty: no row for difficulty 2: a task of that difficulty has no dungeon",
        "TaskList.json: field progressMin: no event task for difficulty 1: the board would have an empty slot",
        "LevelList.json: row w_orphan: field key: no path of play leads here: not on row 0's nextWorld chain, nor a tutorial or task world",
        "CardList.json: row " + tutorialStairs + ": field _onSuccess: world",
        "TaskList.json: row " + firstTask["key"].get<std::string>() + ": field targetId[0]: it_orphan can not be had in the task worlds",
        "CardList.json: row c_orphan: field key: no world's decks or layouts can draw this card",
    };
    for (const std::string& e : expected)
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(t + e, 0) == 0; })) << e;
    // The index of the added action depends on how many the shipped card already had, so the text
    // is checked on both sides of it.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
        return l.find("row " + checked + ": field _onSuccess[") != std::string::npos &&
               l.find("RemoveItem after the condition StrCheck, which leaves no item to remove") != std::string::npos;
    }));
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
        return l.find("row " + firstItem + ": field actions[") != std::string::npos &&
               l.find("RemoveItem in an item has no condition to read the item from") != std::string::npos;
    }));
    // The reach check must count a hero's starting pack as a way to get an item.
    EXPECT_FALSE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("row it_orphan: field key:") != std::string::npos;
    })) << "an item in a starting pack is in play";
}

// Compares two descriptions of the same rules: the parameter list the checker uses and the reader
// the game uses. A rule added or changed on one side alone fails here.
TEST(ContentCheck, ParameterShapesMatchTheRulesEngine) {
    for (const auto& rule : cq::GameAction::Rules()) {
        const auto* params = cq::ContentCheck::GameRuleParams(std::string(rule.name));
        ASSERT_NE(params, nullptr) << rule.name;
        // The text "1" reads as a whole number, a decimal and a string, so one value suits each
        // parameter type.
        std::vector<std::string> strings(params->size(), "1");
        auto args = rule.read(strings);
        ASSERT_NE(args, nullptr) << rule.name;
        // The reader's ints, floats and strings must add up to the checker's count. A rule with
        // one string and one int gives 1 + 0 + 1 = 2.
        EXPECT_EQ(static_cast<std::size_t>(args->IntLen() + args->FloatLen() + args->StrLen()), params->size()) << rule.name;
    }
}

// The whole command, as the build runs it: a broken key makes it exit 1 with a line naming file, row and
// field; the shipped content passes.
TEST(ContentCommand, ExitStatusAndFaultLines) {
    fs::path exe = cqtest::BinaryDir() / "cragmoor";
    if (!fs::exists(exe)) GTEST_SKIP() << "cragmoor is not built in " << cqtest::BinaryDir();
    // Appends the command's standard output to out and returns its exit status. Error output is
    // thrown away, so the fault lines must be on standard output. A process ended by a signal
    // gives -1, which can not pass for 0 or 1.
    auto run = [&exe](const fs::path& dir, std::string& out) {
        std::string cmd = "\"" + exe.string() + "\" content check \"" + dir.string() + "\" 2>/dev/null";
        FILE* p = popen(cmd.c_str(), "r");
        char buf[4096];
        while (p && fgets(buf, sizeof buf, p)) out += buf;
        int status = p ? pclose(p) : -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    std::string out;
    EXPECT_EQ(run(cqtest::SourceDir() / "content", out), 0) << out;

    cqtest::TempDir tmp;
    fs::path dir = CopyContent(tmp);
    Edit(dir / "tables" / "DeckList.json", [](json& rows) { rows[0]["fillingGroups"][0]["key"] = "cg_missing"; });
    const std::string deck = json::parse(cqtest::ReadFile(dir / "tables" / "DeckList.json"))[0]["key"];
    // The run helper appends, so without this the next search could find text from an earlier run.
    out.clear();
    EXPECT_EQ(run(dir, out), 1);
    EXPECT_NE(out.find((dir / "tables" / "DeckList.json").string() + ": row " + deck +
                       ": field fillingGroups[0].key: \"cg_missing\" is not a key of the CardGroupList table"),
              std::string::npos)
        << out;

    // Valid JSON of the wrong shape: a number as the name and an array where a tile object
    // belongs. The deck fault is still there and makes the exit status 1 by itself, so the search
    // for the file name below is what proves this layout was reported.
    cqtest::WriteFile(dir / "layouts" / "lay_tut_3x3.json", "{\"name\": 3, \"children\": [[]]}");
    out.clear();
    EXPECT_EQ(run(dir, out), 1) << out;
    EXPECT_NE(out.find("lay_tut_3x3.json"), std::string::npos) << out;
}

}  // namespace
