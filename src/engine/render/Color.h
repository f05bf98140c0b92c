// An 8-bit RGBA colour for drawing: fills, sprite tints, text colours.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace eng {

struct Color {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;

    static constexpr Color White() { return {255, 255, 255, 255}; }
    static constexpr Color Black() { return {0, 0, 0, 255}; }
    // 0xRRGGBB, opaque.
    static constexpr Color Rgb(std::uint32_t rgb) {
        return {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                static_cast<std::uint8_t>(rgb), 255};
    }
    // The same colour with its alpha multiplied by `alpha` (0..1).
    Color WithAlpha(float alpha) const;

    // "#rgb", "#rrggbb", "#rrggbbaa" or one of the names rich text allows ("red", "green", "white", ...);
    // nothing when the text is none of these.
    static std::optional<Color> Parse(std::string_view text);

    friend bool operator==(Color x, Color y) { return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a; }
};

}  // namespace eng
