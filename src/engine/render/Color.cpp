/*
 * Turns authored colour text into 8-bit RGBA values and scales a colour's alpha. Parse takes one
 * of two paths: text starting with '#' is read digit by digit through HexDigit, and other text is
 * lowercased and looked up in a fixed name table. On both paths text that does not fit gives
 * nullopt rather than a default colour.
 */
#include "engine/render/Color.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <utility>

namespace eng {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The colour names that authored rich text uses, with the values players know from other games' markup.
constexpr std::array<std::pair<std::string_view, std::uint32_t>, 14> kNames{{
    {"black", 0x000000}, {"blue", 0x0000ff}, {"brown", 0xa52a2a}, {"cyan", 0x00ffff},
    {"green", 0x008000}, {"grey", 0x808080}, {"gray", 0x808080}, {"lime", 0x00ff00},
    {"magenta", 0xff00ff}, {"orange", 0xffa500}, {"purple", 0x800080}, {"red", 0xff0000},
    {"white", 0xffffff}, {"yellow", 0xffff00},
}};

}  // namespace

Color Color::WithAlpha(float alpha) const {
    // The clamp keeps the product between 0 and a, so adding 0.5 before the truncating cast rounds
    // to the nearest value: 0.5 on an alpha of 255 gives 127.5, stored as 128.
    float v = std::clamp(alpha, 0.0f, 1.0f) * static_cast<float>(a);
    return {r, g, b, static_cast<std::uint8_t>(v + 0.5f)};
}

std::optional<Color> Color::Parse(std::string_view text) {
    if (text.empty()) return std::nullopt;
    if (text[0] != '#') {
        std::string lower(text);
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        for (const auto& [name, rgb] : kNames)
            if (name == lower) return Rgb(rgb);
        return std::nullopt;
    }
    std::string_view hex = text.substr(1);
    std::array<int, 8> d{};
    if (hex.size() != 3 && hex.size() != 6 && hex.size() != 8) return std::nullopt;
    // One bad digit ends the parse here, so the arithmetic below works only on values from 0 to
    // 15.
    for (std::size_t i = 0; i < hex.size(); ++i)
        if ((d[i] = HexDigit(hex[i])) < 0) return std::nullopt;
    auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(d[i] * 16 + d[i + 1]); };
    // Multiplying by 17 writes a digit twice: 'f' is 15 and becomes 255, '8' becomes 136, which is
    // 0x88.
    if (hex.size() == 3)
        return Color{static_cast<std::uint8_t>(d[0] * 17), static_cast<std::uint8_t>(d[1] * 17),
                     static_cast<std::uint8_t>(d[2] * 17), 255};
    return Color{byte(0), byte(2), byte(4), hex.size() == 8 ? byte(6) : std::uint8_t{255}};
}

}  // namespace eng
