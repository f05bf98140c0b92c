// Reading a language table in its authored form and looking keys up in it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Console.h"
#include "game/localization/LocalizationTable.h"

namespace {

using cq::LocalizationTable;

// Flattens faults to "key: what" for comparison. A fault of the whole document has no key, so its
// line starts with the colon.
std::vector<std::string> FaultLines(const std::vector<LocalizationTable::Fault>& faults) {
    std::vector<std::string> out;
    for (const auto& f : faults) out.push_back(f.key + ": " + f.what);
    return out;
}

TEST(LocalizationTable, ReadsPairsInOrderAndAnswersTheKeyWhenMissing) {
    std::vector<LocalizationTable::Fault> faults;
    // The keys are deliberately out of alphabetical order: Content must keep the order of the
    // text, so ids_b comes first.
    auto table = LocalizationTable::Parse(R"({"ids_b": "B {0}", "ids_a": "<color=red>A</color>"})", "t", faults);
    ASSERT_TRUE(table);
    EXPECT_TRUE(faults.empty());
    ASSERT_EQ(table->Content().size(), 2u);
    EXPECT_EQ(table->Content()[0].key, "ids_b");
    // Build prepares the look-up from the parsed pairs, so it comes before the first key is asked
    // for.
    table->Build();
    EXPECT_EQ((*table)["ids_a"], "<color=red>A</color>");
    EXPECT_EQ((*table)["ids_b"], "B {0}");
    EXPECT_EQ((*table)["ids_none"], "ids_none");
    // Indexing hides a missing key by answering with the key itself; Find returns null and is the
    // way to tell the two apart.
    EXPECT_EQ(table->Find("ids_none"), nullptr);
}

TEST(LocalizationTable, ReportsWhatIsNotATable) {
    struct Case {
        const char* text;
        bool table;  // still read as a table (with the bad parts reported)
        std::vector<std::string> faults;
    };
    const Case cases[] = {
        {R"({"ids_a": "A", "ids_n": 3, "ids_o": {"x": "y"}, "ids_l": ["z"]})", true,
         {"ids_n: the text is a number, not a string", "ids_o: the text is an object, not a string",
          "ids_l: the text is a list, not a string"}},
        {R"(["ids_a", "A"])", false, {": a language table is one JSON object of key to text"}},
        {R"("ids_a")", false, {": a language table is one JSON object of key to text"}},
    };
    for (const auto& c : cases) {
        std::vector<LocalizationTable::Fault> faults;
        auto table = LocalizationTable::Parse(c.text, "t", faults);
        EXPECT_EQ(table.has_value(), c.table) << c.text;
        EXPECT_EQ(FaultLines(faults), c.faults) << c.text;
        if (table) {
            // Only ids_a survives: the number, the object and the list are reported and left out,
            // without spoiling the rest of the table.
            EXPECT_EQ(table->Content().size(), 1u) << c.text;
        }
    }
    std::vector<LocalizationTable::Fault> faults;
    EXPECT_FALSE(LocalizationTable::Parse(R"({"ids_a": "A",)", "t", faults));
    ASSERT_EQ(faults.size(), 1u);
    // Only the fixed part of the message is compared, so the test does not depend on the JSON
    // parser's own wording.
    EXPECT_NE(faults[0].what.find("not valid JSON"), std::string::npos);
}

TEST(LocalizationTable, ARepeatedKeyIsReportedAndKeepsItsFirstText) {
    std::vector<LocalizationTable::Fault> faults;
    auto table = LocalizationTable::Parse(R"({"ids_a": "first", "ids_b": "B", "ids_a": "second"})", "data:en", faults);
    ASSERT_TRUE(table);
    EXPECT_EQ(FaultLines(faults), std::vector<std::string>{"ids_a: the key is repeated"});
    // Parse reports the repeat but keeps both entries; it is Build that settles on the first.
    EXPECT_EQ(table->Content().size(), 3u);

    std::vector<std::string> lines;
    // Listening only around Build means the single line counted below comes from Build and not
    // from Parse. The listener refers to a local vector and is removed before that goes away.
    int token = eng::Console::AddListener([&](const std::string& l, const std::string&, eng::LogType) { lines.push_back(l); });
    table->Build();
    eng::Console::RemoveListener(token);
    EXPECT_EQ((*table)["ids_a"], "first");
    ASSERT_EQ(lines.size(), 1u);
    // The name handed to Parse, here data:en, is what the message uses to say which table is
    // meant.
    EXPECT_NE(lines[0].find("data:en: the key ids_a is repeated; its first text is kept"), std::string::npos) << lines[0];
}

}  // namespace
