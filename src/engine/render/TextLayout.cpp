/*
 * Turns one string into positioned runs by working on a flat array of code points. Parsed spans
 * become glyphs with a colour, and each glyph then gets a face. A loop takes one unbreakable piece
 * at a time and records lines as index ranges into that array, so the line breaker never copies or
 * edits text. The last steps cut each line where face or colour changes, measure those runs, and
 * shift them by the alignment once the widest line is known.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/render/RichText.h"
#include "engine/render/Utf8.h"

namespace eng {
namespace {

struct Glyph {
    char32_t cp;
    Color color;
    FontFace face;
};

bool IsSpace(char32_t cp) { return cp == ' ' || cp == '\t' || cp == 0x3000; }

// Punctuation that must not begin a line, and that which must not end one.
bool IsClosing(char32_t cp) {
    static constexpr std::u32string_view kClosing = U",.!?;:)]}%，。、！？；：）」』】》〉〕”’·…～";
    return kClosing.find(cp) != std::u32string_view::npos;
}
bool IsOpening(char32_t cp) {
    static constexpr std::u32string_view kOpening = U"([{（「『【《〈〔“‘";
    return kOpening.find(cp) != std::u32string_view::npos;
}

// The order of the tests matters. A space stays with the word before it, so "ab cd" gives the
// pieces "ab " and "cd", and a break after a space is allowed whatever follows except a joiner or
// another space. Two narrow text glyphs with no space between them never part.
bool CanBreakBefore(const Glyph& prev, const Glyph& cur) {
    if (TextMetrics::IsJoiner(cur.cp) || IsSpace(cur.cp) || prev.cp == 0x200D) return false;
    if (IsSpace(prev.cp)) return true;
    if (IsClosing(cur.cp) || IsOpening(prev.cp)) return false;
    return TextMetrics::IsWide(prev.cp) || TextMetrics::IsWide(cur.cp) || prev.face == FontFace::Emoji ||
           cur.face == FontFace::Emoji;
}

// Text faces get no variation selectors: a face without the glyph would draw a box for them.
void AppendFor(std::string& out, const Glyph& g) {
    if (g.face == FontFace::Text && (g.cp == 0xFE0F || g.cp == 0xFE0E)) return;
    AppendUtf8(out, g.cp);
}

class Setter {
public:
    Setter(const std::vector<Glyph>& glyphs, TextMetrics& metrics, int size)
        : _g(glyphs), _metrics(metrics), _size(size) {}

    // Width of glyphs [b, e), measured face run by face run.
    float Width(std::size_t b, std::size_t e) {
        float w = 0;
        std::size_t i = b;
        while (i < e) {
            std::size_t j = i;
            std::string utf8;
            while (j < e && _g[j].face == _g[i].face) AppendFor(utf8, _g[j++]);
            w += _metrics.Width(_g[i].face, _size, utf8);
            i = j;
        }
        return w;
    }

private:
    const std::vector<Glyph>& _g;
    TextMetrics& _metrics;
    int _size;
};

struct Line {
    std::size_t begin;
    std::size_t end;  // trailing spaces excluded
};

}  // namespace

TextLayoutResult TextLayout::Layout(std::string_view text, const TextStyle& style, float boxWidth, float boxHeight,
                                    TextMetrics& metrics) {
    TextLayoutResult result;
    // Rounds to a whole pixel size, 23.5 to 24, and keeps the metrics from being asked for size 0
    // or less.
    const int size = std::max(1, static_cast<int>(std::lround(style.size)));

    std::vector<Glyph> g;
    std::vector<RichSpan> spans =
        style.richText ? RichText::Parse(text, style.color) : std::vector<RichSpan>{{std::string(text), style.color}};
    // Dropping '\r' makes "\r\n" break the line once and keeps it out of the measured text.
    for (const RichSpan& span : spans)
        for (char32_t cp : DecodeUtf8(span.text))
            if (cp != '\r') g.push_back({cp, span.color, FontFace::Text});
    // The code below needs at least one glyph: g.back() is read, and lines.size() - 1 would wrap
    // around for no lines.
    if (g.empty()) return result;
    for (std::size_t i = 0; i < g.size(); ++i) {
        // Works left to right because a joiner copies the face already chosen for its neighbour.
        // With none before it on the line, it is resolved like any other code point.
        if (TextMetrics::IsJoiner(g[i].cp) && i > 0 && g[i - 1].cp != '\n')
            g[i].face = g[i - 1].face;
        else
            g[i].face = metrics.FaceFor(g[i].cp, i + 1 < g.size() ? g[i + 1].cp : 0);
    }

    Setter setter(g, metrics, size);
    const bool wrap = style.wrap && boxWidth > 0;
    std::vector<Line> lines;
    std::size_t lineBegin = 0;
    float lineWidth = 0;  // with the trailing spaces of the words set so far
    auto contentEnd = [&](std::size_t b, std::size_t e) {
        while (e > b && IsSpace(g[e - 1].cp)) --e;
        return e;
    };
    auto finish = [&](std::size_t end) {
        lines.push_back({lineBegin, contentEnd(lineBegin, end)});
        lineBegin = end;
        lineWidth = 0;
    };

    std::size_t i = 0;
    while (i < g.size()) {
        if (g[i].cp == '\n') {
            finish(i);
            // finish leaves lineBegin on the newline, so it is stepped over here and belongs to no
            // line; two newlines in a row give an empty line.
            lineBegin = ++i;
            continue;
        }
        // The next unbreakable piece: [i, j).
        std::size_t j = i + 1;
        while (j < g.size() && g[j].cp != '\n' && !CanBreakBefore(g[j - 1], g[j])) ++j;
        // Trailing spaces may hang over the edge. With 10 pixels a letter and a box of 100, "hello
        // " takes 60 and "word " adds 40 of content, so it fits although its space ends at 110.
        std::size_t content = contentEnd(i, j);
        float contentWidth = setter.Width(i, content);
        if (wrap && i > lineBegin && lineWidth + contentWidth > boxWidth) finish(i);
        // Tested after the finish above, so an overlong piece first moves to a line of its own. At
        // 10 pixels a letter in a box of 50, "abcdefgh" becomes "abcde" and "fgh".
        if (wrap && i == lineBegin && contentWidth > boxWidth) {
            // Too long for any line: break between its characters, keeping joiners with their base.
            std::size_t k = i;
            while (k < content) {
                std::size_t c = k + 1;
                while (c < content && (TextMetrics::IsJoiner(g[c].cp) || g[c - 1].cp == 0x200D)) ++c;
                // Requiring k > lineBegin puts at least one character on each line, even when that
                // character alone is wider than the box.
                if (k > lineBegin && setter.Width(lineBegin, c) > boxWidth) finish(k);
                k = c;
            }
            // The rest of the piece stays open as the current line, so the next word can still
            // join it.
            lineWidth = setter.Width(lineBegin, j);
            i = j;
            continue;
        }
        lineWidth += setter.Width(i, j);
        i = j;
    }
    // A final newline leaves nothing after it but still opens a line, so "a\n" counts two.
    if (lineBegin < g.size() || g.back().cp == '\n') finish(g.size());

    const float lineHeight = metrics.LineHeight(size);
    const float pitch = lineHeight * style.lineSpacing;
    const float textAscent = metrics.Ascent(FontFace::Text, size);
    result.lineCount = static_cast<int>(lines.size());
    result.size.y = (lines.size() - 1) * pitch + lineHeight;

    std::vector<std::vector<TextRun>> runsByLine(lines.size());
    std::vector<float> widths(lines.size());
    for (std::size_t n = 0; n < lines.size(); ++n) {
        float x = 0;
        std::size_t k = lines[n].begin;
        while (k < lines[n].end) {
            TextRun run;
            run.face = g[k].face;
            run.color = g[k].color;
            run.size = size;
            run.line = static_cast<int>(n);
            while (k < lines[n].end && g[k].face == run.face && g[k].color == run.color) AppendFor(run.text, g[k++]);
            // Empty when a text run held only variation selectors, which AppendFor drops; k has
            // already moved past them.
            if (run.text.empty()) continue;
            run.x = x;
            run.width = metrics.Width(run.face, size, run.text);
            run.height = metrics.RunHeight(run.face, size);
            // Puts every face on the text baseline: with ascents of 22 for text and 20 for emoji,
            // the emoji run starts 2 pixels lower.
            run.y = n * pitch + textAscent - metrics.Ascent(run.face, size);
            x += run.width;
            runsByLine[n].push_back(std::move(run));
        }
        widths[n] = x;
        result.size.x = std::max(result.size.x, x);
    }

    const float box = boxWidth > 0 ? boxWidth : result.size.x;
    const float hFactor = style.align == HAlign::Left ? 0.0f : style.align == HAlign::Center ? 0.5f : 1.0f;
    const float vFactor = style.valign == VAlign::Top ? 0.0f : style.valign == VAlign::Middle ? 0.5f : 1.0f;
    // Whole-pixel offsets keep glyph edges crisp.
    const float dy = std::floor((boxHeight - result.size.y) * vFactor + 0.5f);
    for (std::size_t n = 0; n < lines.size(); ++n) {
        float dx = std::floor((box - widths[n]) * hFactor + 0.5f);
        for (TextRun& run : runsByLine[n]) {
            run.x += dx;
            run.y = std::floor(run.y + dy + 0.5f);
            result.runs.push_back(std::move(run));
        }
    }
    return result;
}

}  // namespace eng
