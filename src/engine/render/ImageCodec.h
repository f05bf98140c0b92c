// Pictures read and written through SDL_image, which is opened on the first picture rather than at
// start (with its codecs it is a dozen libraries the splash does not need).
#pragma once

#include <string>

struct SDL_Surface;
struct SDL_RWops;

namespace eng {

class ImageCodec final {
public:
    // Decodes PNG (or any format SDL_image reads) from `rw`, which is closed; null with the reason.
    static SDL_Surface* Load(SDL_RWops* rw, std::string& error);
    // Encodes `surface` as PNG into `rw`, which is closed; false with the reason.
    static bool SavePng(SDL_Surface* surface, SDL_RWops* rw, std::string& error);
};

}  // namespace eng
