#include "engine/render/Texture.h"

#include "engine/render/ImageCodec.h"

#include <SDL.h>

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
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    std::string why;
    SDL_Surface* loaded = rw ? ImageCodec::Load(rw, why) : nullptr;
    if (!loaded) {
        error = name + ": not a readable picture (" + (rw ? why : std::string(SDL_GetError())) + ")";
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        error = name + ": cannot convert the picture (" + SDL_GetError() + ")";
        return nullptr;
    }
    std::vector<std::uint8_t> px(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(px.data() + static_cast<std::size_t>(y) * rgba->w * 4,
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    int w = rgba->w, h = rgba->h;
    SDL_FreeSurface(rgba);
    return std::make_shared<Texture>(w, h, std::move(px));
}

}  // namespace eng
