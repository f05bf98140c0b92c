// The content check of text keys: keys in use without an English text are faults where they are used,
// keys missing in another language are faults in that language's table, naming where they are used.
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

TEST(TextKeyCheck, FaultsNameWhereAKeyWithoutEnglishIsUsedAndTheKeysMissingInOtherLanguages) {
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
    check.Check();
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
                  t + "/chs.json: row ids_title: no Simplified Chinese text for a key in use (" + (c / "ui/panel.json").string() +
                      ": row panel/Title: field UGUIL10nComp._key)",
                  t + "/fr.json: the French texts can not be read: every key in use needs one",
              }));
}

TEST(TextKeyCheck, TheShippedContentHasEveryKeyInEveryLanguage) {
    cq::ContentReport report;
    const fs::path c = cqtest::SourceDir() / "content";
    cq::TextKeyCheck check(report);
    check.ReadContent(c);
    check.Check();
    EXPECT_TRUE(report.Empty()) << Lines(report).front();
    EXPECT_GT(check.Uses().size(), 300u);
}

}  // namespace
