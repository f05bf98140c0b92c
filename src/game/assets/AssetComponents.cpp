/*
 * Enters four component classes in the engine's registry, each under a string equal to its class
 * name, so scene data naming one needs this call made first.
 */
#include "game/assets/AssetComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/assets/AssetBundleLoader.h"
#include "game/assets/AssetBundles.h"
#include "game/assets/BehaviourExPool.h"
#include "game/assets/PoolManager.h"

namespace cq {

void RegisterAssetComponents() {
    eng::ComponentRegistry::Register<AssetBundles>("AssetBundles");
    eng::ComponentRegistry::Register<AssetBundleLoader>("AssetBundleLoader");
    eng::ComponentRegistry::Register<BehaviourExPool>("BehaviourExPool");
    eng::ComponentRegistry::Register<PoolManager>("PoolManager");
}

}  // namespace cq
