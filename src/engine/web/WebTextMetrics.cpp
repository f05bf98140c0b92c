/*
 * Measures text by asking the page and remembers the answers. Width has a table of its own keyed
 * by face, size and wording, emptied when full. The ascent and height questions share one record
 * per face and size, which LineOf fetches on first need and keeps.
 */
#include "engine/web/WebTextMetrics.h"

#include <emscripten.h>

namespace eng {
namespace {

EM_JS(float, cq_text_width, (int face, int size, const char* text, int length), {
    return Module.cq.textWidth(face, size, UTF8ToString(text, length));
});
EM_JS(float, cq_line_ascent, (int face, int size), { return Module.cq.lineMetrics(face, size)[0]; });
EM_JS(float, cq_line_height, (int face, int size), { return Module.cq.lineMetrics(face, size)[1]; });

// Widths kept at most; beyond it the table starts again (names and numbers change, words repeat).
constexpr std::size_t kMaxWidths = 8192;

}  // namespace

float WebTextMetrics::Width(FontFace face, int size, std::string_view utf8) {
    std::string key;
    key.reserve(utf8.size() + 8);
    key += face == FontFace::Emoji ? 'E' : 'T';
    key += std::to_string(size);
    // The colon ends the size: without it, size 1 with the text "6" and size 16 with no text would
    // both be "T16".
    key += ':';
    key += utf8;
    auto it = _widths.find(key);
    if (it != _widths.end()) return it->second;
    if (_widths.size() >= kMaxWidths) _widths.clear();
    float w = cq_text_width(face == FontFace::Emoji ? 1 : 0, size, utf8.data(), static_cast<int>(utf8.size()));
    _widths.emplace(std::move(key), w);
    return w;
}

const WebTextMetrics::Line& WebTextMetrics::LineOf(FontFace face, int size) {
    // Doubling leaves the lowest bit for the face: size 16 gives 32 for text and 33 for emoji.
    const int key = size * 2 + (face == FontFace::Emoji ? 1 : 0);
    auto it = _lines.find(key);
    if (it == _lines.end()) {
        const int f = face == FontFace::Emoji ? 1 : 0;
        it = _lines.emplace(key, Line{cq_line_ascent(f, size), cq_line_height(f, size)}).first;
    }
    // The reference stays good as the table grows, since an unordered_map does not move its
    // elements.
    return it->second;
}

float WebTextMetrics::LineHeight(int size) { return LineOf(FontFace::Text, size).height; }
float WebTextMetrics::Ascent(FontFace face, int size) { return LineOf(face, size).ascent; }
float WebTextMetrics::RunHeight(FontFace face, int size) { return LineOf(face, size).height; }

}  // namespace eng
