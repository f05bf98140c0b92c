/*
 * Decodes the asset's PNG bytes anew on each call and keeps no texture; only the paths already
 * warned about are remembered between calls.
 */
#include "game/ui/IconTexture.h"

#include <set>
#include <string>

#include "game/frame/Log.h"

namespace cq {

eng::TexturePtr IconTexture(const eng::AssetPtr& asset) {
    if (!asset) return nullptr;
    std::string error;
    auto texture = eng::Texture::FromPng(asset->Bytes(), asset->Path(), error);
    static std::set<std::string> logged;
    if (!texture && logged.insert(asset->Path()).second) Log::Warn("icon {0} is not a picture: {1}", asset->Path(), error);
    return texture;
}

}  // namespace cq
