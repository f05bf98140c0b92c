/*
 * Splits marked-up text into coloured spans in one pass from left to right with a stack of
 * colours: an opening tag pushes, a closing tag pops, and text takes the colour on top. Strip runs
 * the same pass and drops the colours, so both agree on what counts as a tag.
 */
#include "engine/render/RichText.h"

namespace eng {
namespace {

// Reads a tag at the start of `s`; answers its length, or 0 when `s` does not start with one.
std::size_t ReadTag(std::string_view s, Color current, bool& open, Color& color) {
    constexpr std::string_view kOpen = "<color=";
    constexpr std::string_view kClose = "</color>";
    if (s.substr(0, kClose.size()) == kClose) {
        open = false;
        return kClose.size();
    }
    if (s.substr(0, kOpen.size()) != kOpen) return 0;
    std::size_t end = s.find('>', kOpen.size());
    if (end == std::string_view::npos) return 0;
    std::string_view value = s.substr(kOpen.size(), end - kOpen.size());
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    auto parsed = Color::Parse(value);
    if (!parsed) return 0;
    open = true;
    // The tag's alpha (when given) multiplies the text's own, so fading text keeps its colours faded.
    color = *parsed;
    // Adding 127 rounds to the nearest value: 128 and 128 give 16511 / 255 = 64.
    color.a = static_cast<std::uint8_t>((static_cast<int>(parsed->a) * current.a + 127) / 255);
    return end + 1;
}

}  // namespace

std::vector<RichSpan> RichText::Parse(std::string_view text, Color base) {
    std::vector<RichSpan> spans;
    std::vector<Color> stack{base};
    auto add = [&](std::string_view piece) {
        if (piece.empty()) return;
        // Text around an empty or same-coloured tag pair joins into one span here.
        if (!spans.empty() && spans.back().color == stack.back())
            spans.back().text.append(piece);
        else
            spans.push_back({std::string(piece), stack.back()});
    };
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        bool open = false;
        Color color;
        std::size_t len = ReadTag(text.substr(i), stack.back(), open, color);
        // A closing tag with only the base colour on the stack stays in the text. The base is
        // therefore never popped, and back() stays valid.
        if (len == 0 || (!open && stack.size() == 1)) {
            ++i;
            continue;
        }
        add(text.substr(start, i - start));
        if (open)
            stack.push_back(color);
        else
            stack.pop_back();
        i += len;
        // Text from start onwards has not been added yet; a rejected "<" leaves start alone and so
        // stays in it.
        start = i;
    }
    add(text.substr(start));
    return spans;
}

std::string RichText::Strip(std::string_view text) {
    std::string out;
    for (const RichSpan& s : Parse(text, Color::White())) out += s.text;
    return out;
}

}  // namespace eng
