// What the build's makers share about their outputs: a file is replaced only when its bytes change, so
// unchanged outputs keep their times and the archives are not packed again for nothing.
#pragma once

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/render/ImageCodec.h"

namespace cqtools {

inline std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Puts a finished `temp` in the place of `path`, or drops it when `path` already holds the same bytes.
inline bool ReplaceIfChanged(const std::filesystem::path& temp, const std::filesystem::path& path, std::string& error) {
    std::error_code ec;
    if (std::filesystem::exists(path, ec) && ReadAll(path) == ReadAll(temp)) {
        std::filesystem::remove(temp, ec);
        return true;
    }
    std::filesystem::rename(temp, path, ec);
    if (ec) error = path.string() + ": " + ec.message();
    return !ec;
}

// The picture as a PNG file at `path`, encoded beside it first.
inline bool SavePngIfChanged(SDL_Surface* s, const std::filesystem::path& path, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    std::filesystem::path temp = path;
    temp += ".part";
    if (!eng::ImageCodec::SavePng(s, SDL_RWFromFile(temp.string().c_str(), "wb"), error)) return false;
    return ReplaceIfChanged(temp, path, error);
}

}  // namespace cqtools
