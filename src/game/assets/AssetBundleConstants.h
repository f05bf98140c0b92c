// Where the game's assets live: for each kind of content key, the archive and the asset path inside it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace cq {

struct AssetLocation {
    std::string assetbundle;
    std::string assetname;
};

class AssetBundleConstants final {
public:
    // Object templates are JSON.
    static constexpr std::string_view kTemplateExtension = ".json";

    static AssetLocation EventModelPath(const std::string& path);
    static AssetLocation EventIconPath(const std::string& path);
    static AssetLocation ItemIconPath(const std::string& path);
    static AssetLocation SkillIconPath(const std::string& path);
    static AssetLocation ArtifactIconPath(const std::string& path);
    static AssetLocation ShardIconPath(const std::string& path);
    // A buff type's icon ("Leech", "Haunted", ...), drawn by the build like the others.
    static AssetLocation BuffIconPath(const std::string& type);
    static AssetLocation SuitIconPath(const std::string& path);
    static AssetLocation SuitPrefabPath(const std::string& path);
    // A panel's template, by panel name.
    static AssetLocation PanelPrefabPath(const std::string& name);
    static AssetLocation LootObjectPath();
    static AssetLocation AudioClipPath(const std::string& path);
    // A music piece: in the sound archive, or in an archive of its own when the build ships it apart.
    static AssetLocation MusicClipPath(const std::string& piece, bool apart);

    // What only one world needs: its tile set, its room textures and its own music piece (named
    // "Music_<builder>.ogg"), which a build that fetches worlds as they are entered ships in an archive
    // named as the piece.
    static std::vector<std::string> WorldArchives(const std::string& builder);
    static bool IsWorldArchive(const std::string& name);
    // The archive a world's piece is shipped in apart ("Music_foundry" for "Music_foundry.ogg"); "" for
    // any other piece.
    static std::string WorldMusicArchive(const std::string& piece);
};

}  // namespace cq
