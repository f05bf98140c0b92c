// The desktop's picture decoder: SDL_image (opened on the first picture), converted to RGBA rows.
#include "engine/render/Texture.h"

#include "engine/render/ImageCodec.h"

#include <SDL.h>

#include <cstdint>
#include <cstring>

namespace eng {

// Sets the size and pixels only on success; a failure fills `why` and leaves the other outputs as
// they were.
bool Texture::Decode(std::string_view bytes, int& width, int& height, std::vector<std::uint8_t>& rgba,
                     std::string& why) {
    // Reads the caller's bytes in place, so they must stay alive until loading is done.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    std::string reason;
    SDL_Surface* loaded = rw ? ImageCodec::Load(rw, reason) : nullptr;
    if (!loaded) {
        // Without a stream the loader never ran and `reason` is empty, so SDL's own error is used.
        why = "not a readable picture (" + (rw ? reason : std::string(SDL_GetError())) + ")";
        return false;
    }
    // RGBA32 fixes the order of bytes in memory on any endianness, which lets the rows be copied
    // unchanged.
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!converted) {
        why = std::string("cannot convert the picture (") + SDL_GetError() + ")";
        return false;
    }
    rgba.resize(static_cast<std::size_t>(converted->w) * converted->h * 4);
    SDL_LockSurface(converted);
    // A surface row may be padded, so rows are copied singly: at width 3 and pitch 16, 12 bytes
    // are taken and 4 skipped.
    for (int y = 0; y < converted->h; ++y)
        std::memcpy(rgba.data() + static_cast<std::size_t>(y) * converted->w * 4,
                    static_cast<const std::uint8_t*>(converted->pixels) +
                        static_cast<std::size_t>(y) * converted->pitch,
                    static_cast<std::size_t>(converted->w) * 4);
    SDL_UnlockSurface(converted);
    width = converted->w;
    height = converted->h;
    SDL_FreeSurface(converted);
    return true;
}

}  // namespace eng
