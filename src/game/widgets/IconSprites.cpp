/*
 * Turns a name of the form kind:key into a decoded picture. IconSprite splits the name, Find picks
 * the archive loader for its kind, IconTexture makes the texture, and a cache keeps what was
 * found. ItemIconSprite starts from an item id instead, builds such a name from the item's data
 * and so shares the same cache.
 */
#include "game/widgets/IconSprites.h"

#include <map>
#include <string_view>

#include "engine/ui/Sprites.h"
#include "game/assets/AssetBundleLoader.h"
#include "game/assets/AssetBundles.h"
#include "game/data/DataManager.h"
#include "game/data/InventoryItemList.h"
#include "game/ui/IconTexture.h"

namespace cq {

namespace {

eng::AssetPtr Find(std::string_view kind, const std::string& key) {
    if (kind == "item") return AssetBundleLoader::GetItemIcon(key);
    if (kind == "buff") return AssetBundleLoader::GetBuffIcon(key);
    if (kind == "skill") return AssetBundleLoader::GetSkillIcon(key);
    if (kind == "event") return AssetBundleLoader::GetEventIcon(key);
    // Pictures the build composed (the title's backdrop).
    if (kind == "picture")
        if (AssetBundles* bundles = AssetBundles::Instance())
            return bundles->LoadAsset("ui_pictures", "Assets/ui_pictures/" + key + ".png");
    return nullptr;
}

}  // namespace

eng::TexturePtr IconSprite(const std::string& name) {
    // Pictures found are kept; names not found are asked again, since their archive may come later.
    static std::map<std::string, eng::TexturePtr, std::less<>> kept;
    if (auto it = kept.find(name); it != kept.end()) return it->second;
    // The first colon splits the name: "item:sword" gives kind "item" and key "sword". A name
    // without a colon has no kind and gives none.
    const std::size_t colon = name.find(':');
    if (colon == std::string::npos) return nullptr;
    eng::TexturePtr picture = IconTexture(Find(std::string_view(name).substr(0, colon), name.substr(colon + 1)));
    if (picture) kept.emplace(name, picture);
    return picture;
}

eng::TexturePtr ItemIconSprite(int itemId) {
    DataManager* data = DataManager::Instance();
    // A missing data manager, a negative id and an id without data all end as no picture.
    const InventoryItemInfo* info = data && itemId >= 0 ? data->GetData<InventoryItemInfo>(itemId) : nullptr;
    return info && !info->icon.empty() ? IconSprite("item:" + info->icon) : nullptr;
}

void InstallIconSprites() { eng::Sprites::SetSource(IconSprite); }

}  // namespace cq
