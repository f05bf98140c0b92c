// The content check of text keys: keys in use without an English text are faults where they are used,
// keys missing in the other languages are one warning summary per language.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/data/ContentReport.h"
#include "game/localization/CodeTextKeys.h"
#include "game/localization/TextKeyCheck.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> Lines(const cq::ContentReport& report) {
    std::vector<std::string> out;
    for (const auto& f : report.Faults()) out.push_back(f.Line());
    return out;
}

TEST(TextKeyCheck, FaultsNameWhereAKeyWithoutEnglishIsUsedAndWarningsListOtherLanguages) {
    cqtest::TempDir dir;
    const fs::path c = dir / "content";
    cqtest::WriteFile(c / "tables/CardList.json", R"([{"key": "c_a", "_title": "ids_a_t", "_desc": "",
        "_succActionDialogDescs": ["", "ids_a_sa1"],
        "_onSuccess": [{"action": "MCTalk", "parameters": ["ids_talk_x"]}]}])");
    // A text field counts even when its value does not look like a key.
    cqtest::WriteFile(c / "tables/ShardList.json", R"([{"key": "shard1", "name": "shard_one", "texture": "shard1"}])");
    cqtest::WriteFile(c / "ui/panel.json", R"({"name": "panel", "components": [], "children": [
        {"name": "Title", "components": [{"type": "Text"}, {"type": "UGUIL10nComp", "_key": "ids_title"}]},
        {"name": "Bare", "components": [{"type": "UGUIL10nComp", "_key": "ids_a_t"}]},
        {"name": "Set", "components": [{"type": "Text"}, {"type": "UGUIL10nComp", "_key": ""}]},
        {"name": "List", "components": [{"type": "UIList", "_rowKey": "ids_row", "_template": "row_a"}]}]})");
    // Malformed templates are the template check's to report; the key check passes over them.
    cqtest::WriteFile(c / "ui/broken.json", R"({"name": 3, "components": [{"type": 5}, 7], "children": [[], {"name": []}]})");
    cqtest::WriteFile(c / "ui/notjson.json", "{");
    cqtest::WriteFile(c / "scenes/s.json", R"({"objects": [{"name": "Root", "children": [
        {"name": "Label", "components": [{"type": "Text"}, {"type": "UGUIL10nComp", "_key": "ids_scene"}]}]}]})");

    nlohmann::json en = {{"ids_a_t", "A"}, {"ids_talk_x", "Hi {0}"}, {"ids_title", "Title"}};
    for (const auto& k : cq::CodeTextKeys()) en[k.key] = k.key + " text";
    cqtest::WriteFile(c / "texts/en.json", en.dump());
    nlohmann::json chs = en;
    chs.erase("ids_title");
    // The same text again for ids_a_t (a repeated key), and a placeholder lost in Traditional Chinese.
    cqtest::WriteFile(c / "texts/chs.json", chs.dump().insert(1, R"("ids_a_t": "again", )"));
    nlohmann::json cht = en;
    cht["ids_talk_x"] = "嗨";
    cqtest::WriteFile(c / "texts/cht.json", cht.dump());
    cqtest::WriteFile(c / "texts/de.json", en.dump());
    // No French file at all.

    cq::ContentReport report;
    cq::TextKeyCheck check(report);
    check.ReadContent(c);
    const auto warnings = check.Check();
    const std::string t = (c / "texts").string();
    EXPECT_EQ(Lines(report),
              (std::vector<std::string>{
                  (c / "ui/panel.json").string() + ": row panel/Bare: field UGUIL10nComp: the object has no Text for the localized label",
                  t + "/chs.json: row ids_a_t: the key is repeated",
                  (c / "tables/CardList.json").string() +
                      ": row c_a: field _succActionDialogDescs[1]: the text key ids_a_sa1 has no English text",
                  (c / "tables/ShardList.json").string() + ": row shard1: field name: the text key shard_one has no English text",
                  (c / "scenes/s.json").string() + ": row Root/Label: field UGUIL10nComp._key: the text key ids_scene has no English text",
                  (c / "ui/panel.json").string() + ": row panel/List: field UIList._rowKey: the text key ids_row has no English text",
                  t + "/cht.json: row ids_talk_x: the placeholders none differ from the English {0}",
              }));

    // ids_a_t, ids_talk_x, ids_title, the code's keys, and the four without English.
    std::set<std::string> code;
    for (const auto& k : cq::CodeTextKeys()) code.insert(k.key);
    const std::size_t used = 7 + code.size();
    ASSERT_GE(warnings.size(), 4u);
    EXPECT_EQ(warnings[0], "warning: " + t + "/chs.json: 1 of " + std::to_string(used) +
                               " text keys in use have no Simplified Chinese text:");
    EXPECT_EQ(warnings[1], "    ids_title");
    EXPECT_EQ(warnings[2], "warning: " + t + "/fr.json: " + std::to_string(used - 4) + " of " + std::to_string(used) +
                               " text keys in use have no French text (the file is missing):");
    // The French keys follow on lines of their own; nothing is said of the complete German table.
    for (std::size_t i = 3; i < warnings.size(); ++i) EXPECT_EQ(warnings[i].rfind("    ids_", 0), 0u) << warnings[i];
}

TEST(TextKeyCheck, TheShippedContentHasEveryKeyInEnglishAndSimplifiedChinese) {
    cq::ContentReport report;
    const fs::path c = cqtest::SourceDir() / "content";
    cq::TextKeyCheck check(report);
    check.ReadContent(c);
    const auto warnings = check.Check();
    EXPECT_TRUE(report.Empty()) << Lines(report).front();
    EXPECT_GT(check.Uses().size(), 300u);
    for (const auto& w : warnings) EXPECT_EQ(w.find("Simplified Chinese"), std::string::npos) << w;
}

}  // namespace
