// Sets rich text into a box: colour tags to colours, code points to faces, words and CJK characters
// to lines that fit the width, lines to positions by the alignment. The result is a list of runs,
// each one face and one colour on one line, that a canvas draws (or a test reads).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/render/Color.h"
#include "engine/render/TextMetrics.h"
#include "engine/render/TextStyle.h"

namespace eng {

struct TextRun {
    FontFace face = FontFace::Text;
    std::string text;
    Color color;
    int size = 0;  // em size in pixels
    // Where the run's picture goes, relative to the top-left of the text's box.
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    int line = 0;
};

struct TextLayoutResult {
    std::vector<TextRun> runs;
    int lineCount = 0;
    Vec2 size;  // the widest line and the height of all lines
};

class TextLayout final {
public:
    // `boxWidth` and `boxHeight` place the lines by the style's alignment; with wrapping on, lines break
    // to fit `boxWidth` (a word longer than the width breaks between its characters).
    static TextLayoutResult Layout(std::string_view text, const TextStyle& style, float boxWidth, float boxHeight,
                                   TextMetrics& metrics);
};

}  // namespace eng
