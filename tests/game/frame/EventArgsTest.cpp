/*
 * Checks that event records answer by index and by kind, whether they are built from typed values
 * or from lists of strings. Both routes end in one shared comparison against the expected ints,
 * floats and strings. The string route runs from a table whose cases also state the exact console
 * lines, so a rejected input is judged by what the record keeps and by what is logged. The number
 * parsers are also called directly, and the event names are compared pair by pair.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "game/frame/EventArgs.h"
#include "game/frame/EventNames.h"

namespace {

using cq::EventArgs;
using Strings = std::vector<std::string>;

// What a record answers, kind by kind.
struct Expect {
    // The braces in the tables follow this order: {{7, 8}, {0.5f}, {}} means two ints, one float
    // and no strings.
    std::vector<int> ints;
    std::vector<float> floats;
    std::vector<std::string> strs;
};

// A failed ASSERT returns from this function only, so the caller still goes on to its next record;
// the trace names the record that failed.
void ExpectAnswers(const EventArgs& a, const Expect& e, const std::string& what) {
    SCOPED_TRACE(what);
    // Lengths come first because the loops below index by the expected sizes, and a shorter record
    // may throw.
    ASSERT_EQ(a.IntLen(), static_cast<int>(e.ints.size()));
    ASSERT_EQ(a.FloatLen(), static_cast<int>(e.floats.size()));
    ASSERT_EQ(a.StrLen(), static_cast<int>(e.strs.size()));
    for (std::size_t i = 0; i < e.ints.size(); ++i) EXPECT_EQ(a.Int(static_cast<int>(i)), e.ints[i]) << i;
    for (std::size_t i = 0; i < e.floats.size(); ++i) EXPECT_EQ(a.Float(static_cast<int>(i)), e.floats[i]) << i;
    for (std::size_t i = 0; i < e.strs.size(); ++i) EXPECT_EQ(a.Str(static_cast<int>(i)), e.strs[i]) << i;
    // Kinds the record does not hold give the base answers.
    if (e.ints.empty()) {
        EXPECT_EQ(a.Int(0), -1);
    }
    if (e.floats.empty()) {
        // This holds for a record without floats, not for an empty float array, which throws on
        // index 0.
        EXPECT_EQ(a.Float(0), -1.0f);
    }
    if (e.strs.empty()) {
        EXPECT_EQ(a.Str(0), "");
    }
}

// Each kind is indexed from 0 on its own: in the 2Str2Int record, Int(0) is 1 although that value
// is the third argument.
TEST(EventArgsTest, TypedRecordsAnswerTheirValues) {
    ExpectAnswers(cq::EventArgs(), {}, "base");
    ExpectAnswers(cq::EventArgs2Int(3, 4), {{3, 4}, {}, {}}, "2Int");
    ExpectAnswers(cq::EventArgs6Int(1, 2, 3, 4, 5, 6), {{1, 2, 3, 4, 5, 6}, {}, {}}, "6Int");
    ExpectAnswers(cq::EventArgs1Str1Int("key", 9), {{9}, {}, {"key"}}, "1Str1Int");
    ExpectAnswers(cq::EventArgs2Str2Int("a", "b", 1, 2), {{1, 2}, {}, {"a", "b"}}, "2Str2Int");
    ExpectAnswers(cq::EventArgs1Float2Int(0.5f, 7, 8), {{7, 8}, {0.5f}, {}}, "1Float2Int");
    ExpectAnswers(cq::EventArgs3Float(1.f, 2.f, 3.f), {{}, {1.f, 2.f, 3.f}, {}}, "3Float");
    ExpectAnswers(cq::EventArgs1Int1Float1Str(1, 2.5f, "c"), {{1}, {2.5f}, {"c"}}, "1Int1Float1Str");
    ExpectAnswers(cq::EventArgsIntArray(std::vector<int>{4, 5, 6}), {{4, 5, 6}, {}, {}}, "IntArray");
    // 0.25 and 2 convert from double to float exactly, which the exact comparison needs.
    ExpectAnswers(cq::EventArgsFloatArray(std::vector<double>{0.25, 2}), {{}, {0.25f, 2.f}, {}}, "FloatArray");
    ExpectAnswers(cq::EventArgsStrArray(std::vector<int>{1, -2}), {{}, {}, {"1", "-2"}}, "StrArray of ints");

    // A single value answers for every index.
    cq::EventArgs1Int seven(7);
    // The one value is returned without a bounds check on the index, unlike in records holding
    // several of a kind.
    EXPECT_EQ(seven.Int(5), 7);
    // The rule goes by kind: this record has two ints, but its lone string answers index 3.
    EXPECT_EQ(cq::EventArgs1Str2Int("s", 1, 2).Str(3), "s");
}

TEST(EventArgsTest, AnIndexOutsideAnArrayIsAFaultNotARead) {
    EXPECT_THROW(cq::EventArgs2Int(1, 2).Int(2), std::out_of_range);
    // A negative index is refused too; it neither wraps to the last string nor falls back to the
    // base answer.
    EXPECT_THROW(cq::EventArgs3Str("a", "b", "c").Str(-1), std::out_of_range);
    EXPECT_THROW(cq::EventArgsFloatArray().Float(0), std::out_of_range);
}

struct StringCase {
    const char* name;
    // Returning the base type lets one table hold factories for many record types.
    std::function<std::unique_ptr<EventArgs>(const Strings&)> make;
    Strings input;
    Expect expect;
    std::vector<std::string> log;  // the console lines, in order
};

// T needs a constructor taking the list of strings; the resulting pointer converts to one to the
// base type.
template <typename T>
std::function<std::unique_ptr<EventArgs>(const Strings&)> From() {
    return [](const Strings& p) { return std::make_unique<T>(p); };
}

TEST(EventArgsTest, RecordsFromStrings) {
    // The count is checked before any conversion: "1" alone for two ints gives {0, 0}, not {1, 0}.
    // A malformed value costs only its own place, so "12", "3x" gives {12, 0}. Parameter numbers
    // in the log start at 0, and surplus strings are dropped silently.
    const std::vector<StringCase> cases = {
        {"2Str1Int strings first", From<cq::EventArgs2Str1Int>(), {"a", "b", "5"}, {{5}, {}, {"a", "b"}}, {}},
        {"1Str4Int", From<cq::EventArgs1Str4Int>(), {"t", "1", "-2", "+3", " 4 "}, {{1, -2, 3, 4}, {}, {"t"}}, {}},
        {"1Float2Int float first", From<cq::EventArgs1Float2Int>(), {"0.75", "2", "3"}, {{2, 3}, {0.75f}, {}}, {}},
        {"1Int1Float1Str", From<cq::EventArgs1Int1Float1Str>(), {"4", "-1.5", "x"}, {{4}, {-1.5f}, {"x"}}, {}},
        {"extra strings ignored", From<cq::EventArgs1Int>(), {"8", "9"}, {{8}, {}, {}}, {}},
        {"3Str1Int", From<cq::EventArgs3Str1Int>(), {"a", "b", "c", "1"}, {{1}, {}, {"a", "b", "c"}}, {}},
        {"2Float", From<cq::EventArgs2Float>(), {"1e2", ".5"}, {{}, {100.f, 0.5f}, {}}, {}},
        {"too few keeps defaults", From<cq::EventArgs2Int>(), {"1"}, {{0, 0}, {}, {}},
         {"[Err]EventArgs2Int need 2 parameter(s) to instantiated"}},
        {"none at all", From<cq::EventArgs4Str>(), {}, {{}, {}, {"", "", "", ""}},
         {"[Err]EventArgs4Str need 4 parameter(s) to instantiated"}},
        {"1Str4Int counts all five", From<cq::EventArgs1Str4Int>(), {"t", "1", "2", "3"}, {{0, 0, 0, 0}, {}, {""}},
         {"[Err]EventArgs1Str4Int need 5 parameter(s) to instantiated"}},
        {"malformed int keeps 0", From<cq::EventArgs2Int>(), {"12", "3x"}, {{12, 0}, {}, {}},
         {"[Err]EventArgs2Int: parameter 1 \"3x\" is not a 32-bit integer"}},
        {"int out of 32 bits", From<cq::EventArgs1Int>(), {"2147483648"}, {{0}, {}, {}},
         {"[Err]EventArgs1Int: parameter 0 \"2147483648\" is not a 32-bit integer"}},
        {"decimal comma is not a number", From<cq::EventArgs1Float>(), {"1,5"}, {{}, {0.f}, {}},
         {"[Err]EventArgs1Float: parameter 0 \"1,5\" is not a number"}},
        {"IntArray any length", From<cq::EventArgsIntArray>(), {"3", "-4", "x"}, {{3, -4, 0}, {}, {}},
         {"[Err]EventArgsIntArray: parameter 2 \"x\" is not a 32-bit integer"}},
        {"StrArray copies", From<cq::EventArgsStrArray>(), {"p", "q"}, {{}, {}, {"p", "q"}}, {}},
        {"FloatArray any length", From<cq::EventArgsFloatArray>(), {"0.1"}, {{}, {0.1f}, {}}, {}},
    };
    for (const StringCase& c : cases) {
        // The capture must exist before the record is made, since the constructor does the
        // logging; a new one for each case keeps lines from carrying over.
        cqtest::LogCapture log;
        auto record = c.make(c.input);
        ExpectAnswers(*record, c.expect, c.name);
        // Comparing the whole list makes an unexpected line fail as surely as a missing one.
        EXPECT_EQ(log.lines, c.log) << c.name;
    }
}

TEST(EventArgsTest, NumbersParseTheSameWhateverTheText) {
    int i = 99;
    EXPECT_TRUE(EventArgs::ParseInt("-2147483648", i));
    // This is the lowest 32-bit value. The literal's digits exceed int, so the right side has a
    // wider type, and the comparison still holds by value.
    EXPECT_EQ(i, -2147483648);
    for (const char* bad : {"", " ", "+-1", "1.0", "0x10", "--1"}) {
        // Resetting to 99 shows that a failed parse leaves the output untouched instead of writing
        // 0.
        i = 99;
        EXPECT_FALSE(EventArgs::ParseInt(bad, i)) << bad;
        EXPECT_EQ(i, 99) << bad;
    }
    float f = 0.f;
    EXPECT_TRUE(EventArgs::ParseFloat("3.25", f));
    EXPECT_EQ(f, 3.25f);
    EXPECT_TRUE(EventArgs::ParseFloat("0.1", f));
    EXPECT_EQ(f, 0.1f);
    // 1e999 is well formed but beyond the range of float, and "nan" is refused although C's strtof
    // would accept it.
    for (const char* bad : {"", "1.2.3", "abc", "1e999", "nan"}) EXPECT_FALSE(EventArgs::ParseFloat(bad, f)) << bad;
}

TEST(EventNamesTest, NamesAreDistinctAndTwoKeepTheirOldValues) {
    const auto& all = cq::EventNames::All();
    // The bus keys its handler lists by name, so two constants with equal text would share one
    // list.
    for (std::size_t i = 0; i < all.size(); ++i)
        for (std::size_t j = i + 1; j < all.size(); ++j) EXPECT_NE(all[i], all[j]) << i << " " << j;
    // The text differs from the identifier, spelling included; a listener using the literal
    // matches only while it stays exactly so.
    EXPECT_EQ(cq::EventNames::TileExplored, "CradExplored");
    EXPECT_EQ(cq::EventNames::TileFlipped, "CardFlipped");
    EXPECT_EQ(cq::EventNames::Skill_ChangeHp, "Skill_ChangeHp");
}

}  // namespace
