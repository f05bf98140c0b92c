/*
 * Builds textures from picture bytes, ready pixels or one colour, held as four bytes per pixel in
 * red, green, blue, alpha order. The factories check their input and return null when it is
 * unusable; the constructor checks nothing, so its caller must pass a size and buffer that agree.
 */
#include "engine/render/Texture.h"

#include <atomic>
#include <cstdint>

namespace eng {
namespace {

// Atomic, so textures made on different threads get different ids.
std::atomic<std::uint64_t> nextId{1};

}  // namespace

Texture::Texture(int width, int height, std::vector<std::uint8_t> rgba)
    : _width(width), _height(height), _pixels(std::move(rgba)), _id(nextId++) {}

// Writes `error` only on failure, with `name` in front of the reason.
std::shared_ptr<Texture> Texture::FromPng(std::string_view bytes, const std::string& name, std::string& error) {
    if (bytes.empty()) {
        error = name + ": empty picture file";
        return nullptr;
    }
    // Both decoders take the length as an int.
    if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) {
        error = name + ": picture file too large (" + std::to_string(bytes.size()) + " bytes)";
        return nullptr;
    }
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    std::string why;
    if (!Decode(bytes, width, height, rgba, why)) {
        error = name + ": " + why;
        return nullptr;
    }
    return std::make_shared<Texture>(width, height, std::move(rgba));
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, std::vector<std::uint8_t> rgba) {
    // The sign test comes first, since a negative size would turn huge as size_t. The cast makes
    // the product size_t, where 30000 * 30000 * 4 would overflow an int.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4) return nullptr;
    return std::make_shared<Texture>(width, height, std::move(rgba));
}

std::shared_ptr<Texture> Texture::Filled(int width, int height, std::uint32_t rgba) {
    if (width <= 0 || height <= 0) return nullptr;
    std::vector<std::uint8_t> px(static_cast<std::size_t>(width) * height * 4);
    // The highest byte is red: 0xFF800040 is stored as FF, 80, 00, 40.
    for (std::size_t i = 0; i < px.size(); i += 4) {
        px[i] = static_cast<std::uint8_t>(rgba >> 24);
        px[i + 1] = static_cast<std::uint8_t>(rgba >> 16);
        px[i + 2] = static_cast<std::uint8_t>(rgba >> 8);
        px[i + 3] = static_cast<std::uint8_t>(rgba);
    }
    return std::make_shared<Texture>(width, height, std::move(px));
}

}  // namespace eng
