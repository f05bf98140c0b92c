#include "game/assets/AssetComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/assets/AssetBundleLoader.h"
#include "game/assets/AssetBundles.h"

namespace cq {

void RegisterAssetComponents() {
    eng::ComponentRegistry::Register<AssetBundles>("AssetBundles");
    eng::ComponentRegistry::Register<AssetBundleLoader>("AssetBundleLoader");
}

}  // namespace cq
