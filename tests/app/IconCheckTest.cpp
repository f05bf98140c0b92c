/*
 * Builds a small content folder in a temporary directory, made of one icon list and seven tables,
 * and runs the icon check over it. The faults are turned into lines and compared as a whole with a
 * written list, so a missing, extra or reordered fault fails the test. A second run over a broken
 * list, with its own report, checks that the list itself is reported.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/IconCheck.h"
#include "support/TempDir.h"

namespace {

// Every table field that names an icon is held to the key list of its group; empty names are no icon.
TEST(IconCheck, KeysTheIconListLacksAreFaultsWithFileRowAndField) {
    cqtest::TempDir dir;
    const auto content = dir / "content";
    // Groups ui_shards and ui_suit are left out on purpose of the cases below: a key looked up in
    // an absent group is a fault like a key missing from a present one.
    cqtest::WriteFile(content / "authoring/icons.json", R"({"ui_items": {"it_a": "🍞"}, "events": {"c_a": "🪜"},
      "skills": {"s_a": "💥"}, "buff_types": {"Leech": "🩸"}})");
    cqtest::WriteFile(content / "tables/InventoryItemList.json", R"([{"key": "it_a", "icon": "it_a"}, {"key": "it_b", "icon": "it_b"}])");
    // Lookup is per group: it_a is a key of ui_items, yet row c_b is a fault because cards are
    // held to events.
    cqtest::WriteFile(content / "tables/CardList.json", R"([{"key": "c_a", "_modelPath": "c_a"}, {"key": "c_b", "_modelPath": "it_a"}])");
    cqtest::WriteFile(content / "tables/SkillList.json", R"([{"key": "Attack", "icon": "", "targetIcon": "s_gone"}])");
    cqtest::WriteFile(content / "tables/BattleBuffList.json", R"([{"key": "bb_a", "type": "Leech"}, {"key": "bb_b", "type": "Curse"}])");
    cqtest::WriteFile(content / "tables/ShardList.json", R"([{"key": "shard1", "texture": "shard1"}])");
    // Empty entries are passed over but still counted, so it_a is reported as icons[1] and
    // suit0_armor as icons[2].
    cqtest::WriteFile(content / "tables/SuitList.json", R"([{"key": "suit_0", "button": "", "icons": ["", "it_a", "suit0_armor"]}])");
    // The group follows targetType: it_a passes with type 0, while mt_rat with type 2 is sought in
    // events, where c_a passes with type 1.
    cqtest::WriteFile(content / "tables/TaskList.json", R"([{"key": "t_item", "targetType": 0, "targetImage": "it_a"},
      {"key": "t_rat", "targetType": 2, "targetImage": "mt_rat"}, {"key": "t_event", "targetType": 1, "targetImage": "c_a"}])");

    cq::ContentReport report;
    cqapp::CheckIcons(content, report);
    std::vector<std::string> lines;
    for (const auto& f : report.Faults()) lines.push_back(f.Line());
    const std::string tables = (content / "tables").string() + "/";
    const std::string list = (content / "authoring/icons.json").string();
    // The order is the one the check reports in, not the one the tables were written in above:
    // skills come before cards.
    const std::vector<std::string> expected = {
        tables + "InventoryItemList.json: row it_b: field icon: icon \"it_b\" is not in " + list + " (group ui_items)",
        tables + "SkillList.json: row Attack: field targetIcon: icon \"s_gone\" is not in " + list + " (group skills)",
        tables + "CardList.json: row c_b: field _modelPath: icon \"it_a\" is not in " + list + " (group events)",
        tables + "ShardList.json: row shard1: field texture: icon \"shard1\" is not in " + list + " (group ui_shards)",
        tables + "SuitList.json: row suit_0: field icons[1]: icon \"it_a\" is not in " + list + " (group ui_suit)",
        tables + "SuitList.json: row suit_0: field icons[2]: icon \"suit0_armor\" is not in " + list + " (group ui_suit)",
        tables + "BattleBuffList.json: row bb_b: field type: icon \"Curse\" is not in " + list + " (group buff_types)",
        tables + "TaskList.json: row t_rat: field targetImage: icon \"mt_rat\" is not in " + list + " (group events)",
    };
    EXPECT_EQ(lines, expected);

    // An array is valid JSON but not an object. One fault for the list is expected, not one for
    // each icon the tables name.
    cqtest::WriteFile(content / "authoring/icons.json", "[]");
    cq::ContentReport broken;
    cqapp::CheckIcons(content, broken);
    ASSERT_EQ(broken.Size(), 1u);
    EXPECT_NE(broken.Faults()[0].Line().find(list + ": missing or not a JSON object"), std::string::npos);
}

}  // namespace
