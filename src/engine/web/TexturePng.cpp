// The browser build's picture decoder: stb_image (shipped with Debian's emscripten package) keeps the
// decode synchronous, as the game expects of Texture::FromPng, without a PNG library or SDL.
#include "engine/render/Texture.h"

#define STBI_ONLY_PNG
#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
#include <stb_image.h>

#include <cstdint>

namespace eng {

bool Texture::Decode(std::string_view bytes, int& width, int& height, std::vector<std::uint8_t>& rgba,
                     std::string& why) {
    int n = 0;
    unsigned char* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                                  static_cast<int>(bytes.size()), &width, &height, &n, 4);
    if (!pixels) {
        why = std::string("not a readable picture (") + stbi_failure_reason() + ")";
        return false;
    }
    rgba.assign(pixels, pixels + static_cast<std::size_t>(width) * height * 4);
    stbi_image_free(pixels);
    return true;
}

}  // namespace eng
