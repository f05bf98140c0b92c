// Rich text markup, and setting text into lines with fixed metrics (size 10: Latin 5 px, wide
// characters and emoji 10 px, lines 14 px), so the numbers below are exact.
#include <gtest/gtest.h>

#include "engine/render/RichText.h"
#include "engine/render/TextLayout.h"

namespace {

using namespace eng;

TEST(RichText, ColourTagsSplitTheTextAndMalformedOnesStayLiteral) {
    const Color base = Color::White();
    struct Case {
        const char* text;
        std::vector<RichSpan> spans;
    } cases[] = {
        {"plain", {{"plain", base}}},
        {"a<color=#ff0000>b</color>c", {{"a", base}, {"b", Color::Rgb(0xff0000)}, {"c", base}}},
        {"<color=green>+</color><color=\"#0f0\">x</color>", {{"+", Color::Rgb(0x008000)}, {"x", Color::Rgb(0x00ff00)}}},
        {"<color=red>a<color=#0000ff>b</color>c</color>d",
         {{"a", Color::Rgb(0xff0000)}, {"b", Color::Rgb(0x0000ff)}, {"c", Color::Rgb(0xff0000)}, {"d", base}}},
        {"<color=#00ff0080>half", {{"half", Color{0, 255, 0, 128}}}},
        // Not colour tags: kept as written, in the current colour.
        {"1 < 2 </color> <color=nope>x <b>", {{"1 < 2 </color> <color=nope>x <b>", base}}},
        {"<color=#12345>x", {{"<color=#12345>x", base}}},
        {"<color=#ff0000", {{"<color=#ff0000", base}}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(RichText::Parse(c.text, base), c.spans) << c.text;
    EXPECT_EQ(RichText::Strip("<color=red>-3</color> HP"), "-3 HP");
}

TEST(RichText, TagAlphaMultipliesTheBaseAlpha) {
    auto spans = RichText::Parse("<color=#ffffff80>x", Color{0, 0, 0, 128});
    ASSERT_EQ(spans.size(), 1u);
    EXPECT_EQ(spans[0].color.a, 64);
}

struct Setting {
    TextLayoutResult layout;
    std::vector<std::string> lines;
};

Setting Set(const std::string& text, float width, TextStyle style = {}) {
    FixedTextMetrics metrics;
    style.size = 10;
    Setting s;
    s.layout = TextLayout::Layout(text, style, width, 100, metrics);
    for (const TextRun& r : s.layout.runs) {
        if (static_cast<int>(s.lines.size()) <= r.line) s.lines.resize(r.line + 1);
        s.lines[r.line] += r.text;
    }
    s.lines.resize(s.layout.lineCount);
    return s;
}

TEST(TextLayout, LinesBreakAtSpacesAndAroundWideCharacters) {
    struct Case {
        std::string text;
        float width;
        std::vector<std::string> lines;
    } cases[] = {
        {"one two three", 100, {"one two three"}},
        {"one two three", 40, {"one two", "three"}},      // "one two" is 35 px
        {"one two three", 35, {"one two", "three"}},      // exactly fits
        {"one   two", 20, {"one", "two"}},                // spaces at a break vanish
        {"a\nb\n\nc", 100, {"a", "b", "", "c"}},
        {"end\n", 100, {"end", ""}},
        {"火把熄灭了", 30, {"火把熄", "灭了"}},
        {"获得10金币", 25, {"获得", "10金", "币"}},
        // Closing punctuation never starts a line (it takes the character before it along), opening
        // punctuation never ends one.
        {"火把熄灭了！", 50, {"火把熄灭", "了！"}},
        {"ab（火）", 30, {"ab", "（火）"}},
        // A word longer than the line breaks between its characters.
        {"abcdefghij", 20, {"abcd", "efgh", "ij"}},
        {"no wrap at all here", 0, {"no wrap at all here"}},
        // An emoji sequence joined by U+200D stays whole.
        {"\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x94\xA5", 15, {"\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x94\xA5"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Set(c.text, c.width).lines, c.lines) << c.text << " in " << c.width;
}

TEST(TextLayout, EmojiAndColoursMakeSeparateRuns) {
    Setting s = Set("HP <color=red>-2</color> \xF0\x9F\x94\xA5\xE2\x9A\x94\xEF\xB8\x8F ok", 200);
    ASSERT_EQ(s.layout.runs.size(), 5u);
    const auto& r = s.layout.runs;
    EXPECT_EQ(r[0].text, "HP ");
    EXPECT_EQ(r[1].text, "-2");
    EXPECT_EQ(r[1].color, Color::Rgb(0xff0000));
    EXPECT_EQ(r[2].text, " ");
    // U+2694 asks for its emoji form with U+FE0F, which stays with it.
    EXPECT_EQ(r[3].face, FontFace::Emoji);
    EXPECT_EQ(r[3].text, "\xF0\x9F\x94\xA5\xE2\x9A\x94\xEF\xB8\x8F");
    EXPECT_EQ(r[4].face, FontFace::Text);
    EXPECT_EQ(r[4].text, " ok");
    // Runs follow each other along the line.
    for (std::size_t i = 1; i < r.size(); ++i) EXPECT_FLOAT_EQ(r[i].x, r[i - 1].x + r[i - 1].width);
    // Emoji sit on the text's baseline: ascent 11 for text, 10 for emoji.
    EXPECT_FLOAT_EQ(r[3].y, r[0].y + 1);
}

TEST(TextLayout, AlignmentPlacesLinesInTheBox) {
    TextStyle style;
    style.align = HAlign::Right;
    style.valign = VAlign::Bottom;
    Setting s = Set("ab cd", 12, style);  // two lines of 10 px, 28 px high in a 12×100 box
    ASSERT_EQ(s.layout.runs.size(), 2u);
    EXPECT_FLOAT_EQ(s.layout.runs[0].x, 2);
    EXPECT_FLOAT_EQ(s.layout.runs[0].y, 72);
    EXPECT_FLOAT_EQ(s.layout.runs[1].y, 86);
    EXPECT_EQ(s.layout.size, (Vec2{10, 28}));

    style.align = HAlign::Center;
    style.valign = VAlign::Middle;
    style.lineSpacing = 2;
    s = Set("ab\nabcd", 40, style);  // pitch 28, height 42
    EXPECT_FLOAT_EQ(s.layout.runs[0].x, 15);
    EXPECT_FLOAT_EQ(s.layout.runs[1].x, 10);
    EXPECT_FLOAT_EQ(s.layout.runs[0].y, 29);
    EXPECT_FLOAT_EQ(s.layout.runs[1].y, 57);
}

TEST(TextLayout, RichTextOffShowsTagsAndBadBytesShowReplacement) {
    TextStyle style;
    style.richText = false;
    EXPECT_EQ(Set("<color=red>x</color>", 0, style).lines, std::vector<std::string>{"<color=red>x</color>"});
    EXPECT_EQ(Set("a\xFF" "b", 0).lines, std::vector<std::string>{"a\xEF\xBF\xBD" "b"});
    EXPECT_EQ(Set("", 100).layout.lineCount, 0);
}

}  // namespace
