/*
 * Joins content keys into an archive name and an asset path, without checking that either exists.
 * The names of world archives follow one scheme that three functions must agree on: WorldArchives
 * composes them, IsWorldArchive recognises them, and WorldMusicArchive derives one from a music
 * file's name. MusicClipPath uses the last to point a piece at its own archive.
 */
#include "game/assets/AssetBundleConstants.h"

namespace cq {

namespace {

// A std::string, so that + can join it to the paths. It is built at program start, so the path
// functions must not be called from another file's static initialisers.
const std::string kTemplate(AssetBundleConstants::kTemplateExtension);
constexpr std::string_view kWorldMusic = "Music_";
constexpr std::string_view kMusicExtension = ".ogg";

bool StartsWith(const std::string& s, std::string_view prefix) { return s.compare(0, prefix.size(), prefix) == 0; }
bool EndsWith(const std::string& s, std::string_view suffix) {
    // The length is tested first because the subtraction is unsigned and would wrap for a string
    // shorter than the suffix.
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

AssetLocation AssetBundleConstants::EventModelPath(const std::string& path) {
    return {"events", "Assets/Events/events/" + path + kTemplate};
}
AssetLocation AssetBundleConstants::EventIconPath(const std::string& path) {
    return {"events", "Assets/Events/events/" + path + ".png"};
}
AssetLocation AssetBundleConstants::ItemIconPath(const std::string& path) {
    return {"ui_items", "Assets/UI/Items/" + path + ".png"};
}
AssetLocation AssetBundleConstants::SkillIconPath(const std::string& path) {
    return {"skills", "Assets/UI/Skills/" + path + ".png"};
}
AssetLocation AssetBundleConstants::ArtifactIconPath(const std::string& path) {
    return {"ui_artifacts", "Assets/UI/Artifacts/" + path + ".png"};
}
AssetLocation AssetBundleConstants::ShardIconPath(const std::string& path) {
    return {"ui_shards", "Assets/UI/Shards/" + path + ".png"};
}
AssetLocation AssetBundleConstants::BuffIconPath(const std::string& type) {
    return {"ui_buffs", "Assets/UI/Buffs/" + type + ".png"};
}
AssetLocation AssetBundleConstants::SuitIconPath(const std::string& path) {
    return {"ui_suit", "Assets/UI/Suit/" + path + ".png"};
}
AssetLocation AssetBundleConstants::SuitPrefabPath(const std::string& path) {
    return {"ui_prefabs", "Assets/UI/Prefabs/Suit/" + path + kTemplate};
}
AssetLocation AssetBundleConstants::PanelPrefabPath(const std::string& name) {
    return {"ui_prefabs", "Assets/UI/Prefabs/Panels/" + name + kTemplate};
}
AssetLocation AssetBundleConstants::LootObjectPath() { return {"loot", "Assets/Maps/Loot/loot" + kTemplate}; }
AssetLocation AssetBundleConstants::AudioClipPath(const std::string& path) { return {"sound", "Assets/Sound/" + path}; }
AssetLocation AssetBundleConstants::MusicClipPath(const std::string& piece, bool apart) {
    AssetLocation at = AudioClipPath("Music/" + piece);
    // Only the archive changes, from "sound" to "Music_foundry" for "Music_foundry.ogg"; the path
    // inside stays the same. For a piece that is no world's the archive would be empty, so `apart`
    // must be set only for world pieces.
    if (apart) at.assetbundle = WorldMusicArchive(piece);
    return at;
}

std::vector<std::string> AssetBundleConstants::WorldArchives(const std::string& builder) {
    // "foundry" gives "foundry_tiles", "foundry_textures" and "Music_foundry".
    return {builder + "_tiles", builder + "_textures", std::string(kWorldMusic) + builder};
}

bool AssetBundleConstants::IsWorldArchive(const std::string& name) {
    return EndsWith(name, "_tiles") || EndsWith(name, "_textures") ||
           (StartsWith(name, kWorldMusic) && name.size() > kWorldMusic.size());
}

std::string AssetBundleConstants::WorldMusicArchive(const std::string& piece) {
    // Something must stand between prefix and extension: "Music_.ogg" has just their 10 characters
    // and gives "".
    if (!StartsWith(piece, kWorldMusic) || !EndsWith(piece, kMusicExtension) ||
        piece.size() <= kWorldMusic.size() + kMusicExtension.size() || piece.find('/') != std::string::npos)
        return "";
    return piece.substr(0, piece.size() - kMusicExtension.size());
}

}  // namespace cq
