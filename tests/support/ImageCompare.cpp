/*
 * Reads PNG pictures into packed RGBA buffers, writes them back, and checks a test's picture
 * against a stored reference. MatchesReference loads both through ReadPng, counts the pixels
 * beyond the tolerance and, on a mismatch, has WritePng put a diff picture beside the actual one.
 * With CQ_UPDATE_REFERENCES set to 1 it stores the actual picture as the reference instead of
 * comparing.
 */
#include "ImageCompare.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace cqtest {

bool ReadPng(const std::filesystem::path& path, Image& image, std::string& error) {
    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    if (!loaded) {
        error = path.string() + ": " + IMG_GetError();
        return false;
    }
    // RGBA32 fixes the byte order as R, G, B, A on any machine, whatever the file held, so offsets
    // 0 to 3 of a pixel mean the same channel everywhere.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        error = path.string() + ": " + SDL_GetError();
        return false;
    }
    image.width = rgba->w;
    image.height = rgba->h;
    image.rgba.resize(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
    // Row by row, because a surface's pitch may include padding while the buffer has none: at
    // width 3, row 2 starts at byte 24.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&image.rgba[static_cast<std::size_t>(y) * rgba->w * 4],
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    SDL_FreeSurface(rgba);
    return true;
}

bool WritePng(const std::filesystem::path& path, const Image& image, std::string& error) {
    // The surface borrows the image's pixels without copying, so the image must outlive it;
    // freeing the surface leaves them alone.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.rgba.data()), image.width,
                                                        image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        error = path.string() + ": " + SDL_GetError();
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    bool ok = IMG_SavePNG(s, path.string().c_str()) == 0;
    if (!ok) error = path.string() + ": " + IMG_GetError();
    SDL_FreeSurface(s);
    return ok;
}

::testing::AssertionResult MatchesReference(const std::filesystem::path& actualPng,
                                            const std::filesystem::path& referencePng, int tolerance) {
    std::string error;
    Image actual;
    if (!ReadPng(actualPng, actual, error)) return ::testing::AssertionFailure() << "actual picture: " << error;
    // Checked after the actual picture loads, so an unreadable one never replaces the reference.
    const char* update = std::getenv("CQ_UPDATE_REFERENCES");
    if (update && std::strcmp(update, "1") == 0) {
        if (!WritePng(referencePng, actual, error)) return ::testing::AssertionFailure() << error;
        return ::testing::AssertionSuccess() << "reference written: " << referencePng.string();
    }
    Image expected;
    if (!ReadPng(referencePng, expected, error))
        return ::testing::AssertionFailure() << "reference picture: " << error
                                             << " (run with CQ_UPDATE_REFERENCES=1 to write it)";
    // The loop below uses one index for both buffers, which holds only for equal sizes.
    if (actual.width != expected.width || actual.height != expected.height)
        return ::testing::AssertionFailure() << actualPng.string() << " is " << actual.width << "x" << actual.height
                                             << ", the reference " << referencePng.string() << " is "
                                             << expected.width << "x" << expected.height;
    Image diff = expected;
    long differing = 0;
    int firstX = -1, firstY = -1, worst = 0;
    for (int y = 0; y < actual.height; ++y)
        for (int x = 0; x < actual.width; ++x) {
            std::size_t i = (static_cast<std::size_t>(y) * actual.width + x) * 4;
            int delta = 0;
            // The widest single channel gap counts, alpha included, not the sum.
            for (int c = 0; c < 4; ++c) delta = std::max(delta, std::abs(actual.rgba[i + c] - expected.rgba[i + c]));
            std::uint8_t* d = &diff.rgba[i];
            // A gap equal to the tolerance passes: at tolerance 2, a gap of 2 is accepted and 3 is
            // not.
            if (delta > tolerance) {
                if (differing++ == 0) {
                    firstX = x;
                    firstY = y;
                }
                worst = std::max(worst, delta);
                d[0] = 255, d[1] = 0, d[2] = 0, d[3] = 255;
            } else {
                // Matching pixels keep a quarter of the reference's brightness, 200 becoming 50,
                // so the red ones stand out.
                for (int c = 0; c < 3; ++c) d[c] = static_cast<std::uint8_t>(d[c] / 4);
                d[3] = 255;
            }
        }
    if (differing == 0) return ::testing::AssertionSuccess();
    std::filesystem::path diffPath = actualPng;
    // Appends to the whole name: shot.png gives shot.png.diff.png.
    diffPath += ".diff.png";
    WritePng(diffPath, diff, error);
    std::ostringstream msg;
    msg << actualPng.string() << " differs from " << referencePng.string() << " in " << differing
        << " pixels (first at " << firstX << "," << firstY << ", largest channel difference " << worst
        << "); differences: " << diffPath.string();
    return ::testing::AssertionFailure() << msg.str();
}

}  // namespace cqtest
