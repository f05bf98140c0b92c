// Where the game's assets live: for each kind of content key, the archive and the asset path inside it.
#pragma once

#include <string>
#include <string_view>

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
};

}  // namespace cq
