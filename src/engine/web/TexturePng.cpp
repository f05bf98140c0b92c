// Pictures decoded in the browser build by stb_image (shipped with Debian's emscripten package): the
// decode stays synchronous, as the game expects of Texture::FromPng, without a PNG library or SDL.
#include "engine/render/Texture.h"

#define STBI_ONLY_PNG
#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
#include <stb_image.h>

#include <cstdint>
#include <cstring>

namespace eng {

std::shared_ptr<Texture> Texture::FromPng(std::string_view bytes, const std::string& name, std::string& error) {
    if (bytes.empty()) {
        error = name + ": empty picture file";
        return nullptr;
    }
    if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) {
        error = name + ": picture file too large (" + std::to_string(bytes.size()) + " bytes)";
        return nullptr;
    }
    int w = 0, h = 0, n = 0;
    unsigned char* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                                  static_cast<int>(bytes.size()), &w, &h, &n, 4);
    if (!pixels) {
        error = name + ": not a readable picture (" + stbi_failure_reason() + ")";
        return nullptr;
    }
    std::vector<std::uint8_t> px(pixels, pixels + static_cast<std::size_t>(w) * h * 4);
    stbi_image_free(pixels);
    return std::make_shared<Texture>(w, h, std::move(px));
}

}  // namespace eng
