/*
 * Binds two SDL_image functions at run time and decodes and encodes pictures with them. The first
 * Load or SavePng goes through Codec, which keeps the outcome for the process, either both
 * functions or an error text, so a failed opening is not tried again.
 */
#include "engine/render/ImageCodec.h"

#include <SDL.h>

#include <mutex>

#include "engine/platform/SharedLibrary.h"

namespace eng {
namespace {

struct Api {
    SDL_Surface* (*load)(SDL_RWops*, int) = nullptr;
    int (*savePng)(SDL_Surface*, SDL_RWops*, int) = nullptr;
    std::string error;
};

const Api& Codec() {
    static Api api;
    static std::once_flag once;
    std::call_once(once, [] {
        std::string error;
        // Kept for the process, as the codec is.
        static std::unique_ptr<SharedLibrary> library;
        library = SharedLibrary::Open({"libSDL2_image-2.0.so.0", "libSDL2_image.so"}, error);
        std::string missing;
        if (!library) {
            api.error = "SDL_image cannot be opened (" + error + ")";
        } else if (!library->Bind("IMG_Load_RW", api.load, missing) || !library->Bind("IMG_SavePNG_RW", api.savePng, missing)) {
            api.error = library->Name() + " has no " + missing;
            // Both pointers are cleared if either is missing, since each caller tests only the one
            // it uses.
            api.load = nullptr;
            api.savePng = nullptr;
        }
    });
    return api;
}

}  // namespace

SDL_Surface* ImageCodec::Load(SDL_RWops* rw, std::string& error) {
    const Api& api = Codec();
    if (!api.load) {
        // No library call will run to close the stream, so it is closed here and the caller gives
        // it up either way.
        if (rw) SDL_RWclose(rw);
        error = api.error;
        return nullptr;
    }
    // The 1 tells SDL_image to close rw itself, also when decoding fails.
    SDL_Surface* s = rw ? api.load(rw, 1) : nullptr;
    if (!s) error = SDL_GetError();
    return s;
}

bool ImageCodec::SavePng(SDL_Surface* surface, SDL_RWops* rw, std::string& error) {
    const Api& api = Codec();
    if (!api.savePng) {
        if (rw) SDL_RWclose(rw);
        error = api.error;
        return false;
    }
    if (rw && api.savePng(surface, rw, 1) == 0) return true;
    error = SDL_GetError();
    return false;
}

}  // namespace eng
