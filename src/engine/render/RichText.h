// Authored text with colour markup: "<color=#ff0000>-3</color>" or "<color=green>...</color>", nested.
// Anything that is not a well-formed colour tag stays in the text as written, so a stray "<" in a
// translation shows rather than swallowing the rest of the line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Color.h"

namespace eng {

struct RichSpan {
    std::string text;
    Color color;
    friend bool operator==(const RichSpan& a, const RichSpan& b) { return a.text == b.text && a.color == b.color; }
};

class RichText final {
public:
    // Spans in order, each in one colour; `base` colours text outside tags. Adjacent text in the same
    // colour comes as one span; empty spans are left out.
    static std::vector<RichSpan> Parse(std::string_view text, Color base);
    // The text without its colour tags.
    static std::string Strip(std::string_view text);
};

}  // namespace eng
