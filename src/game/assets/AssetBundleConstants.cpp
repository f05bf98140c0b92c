#include "game/assets/AssetBundleConstants.h"

namespace cq {

namespace {

const std::string kTemplate(AssetBundleConstants::kTemplateExtension);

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

}  // namespace cq
