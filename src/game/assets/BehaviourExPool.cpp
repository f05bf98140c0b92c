/*
 * Brings a pool's template in from an asset archive and takes elements back as idle children of
 * the pool's own object. With initOnAwake set, Init starts a load that ends in a callback;
 * otherwise InitTemplate fetches the template directly when the first element has to be made.
 */
#include "game/assets/BehaviourExPool.h"

#include "engine/scene/FieldReader.h"
#include "game/assets/AssetBundles.h"

namespace cq {

void BehaviourExPool::ReadFields(eng::FieldReader& reader) {
    reader.Field("assetbundle", assetbundle);
    reader.Field("asset", asset);
    // "type" names the component in scene data, so the pool's lookup name is authored as "poolType".
    reader.Field("poolType", type);
    reader.Field("initOnAwake", initOnAwake);
}

void BehaviourExPool::Init(ElementPool* pool) {
    BehaviourEx::Init(pool);
    if (initOnAwake) InitTemplateAsync();
}

void BehaviourExPool::InitTemplateAsync() {
    AssetBundles* bundles = AssetBundles::Instance();
    if (!bundles) return;
    bundles->LoadAssetAsync<eng::Template>(assetbundle, asset, [this](std::shared_ptr<const eng::Template> t) {
        // An empty result leaves _template unset, so CreateNewElement tries again through
        // InitTemplate.
        if (t) _template = std::move(t);
    });
}

void BehaviourExPool::InitTemplate() {
    if (AssetBundles* bundles = AssetBundles::Instance()) _template = bundles->LoadAsset<eng::Template>(assetbundle, asset);
}

void BehaviourExPool::AddToPool(BehaviourEx* element) {
    // Get sends freshly made elements through here too, so Release also runs on an element this
    // pool has not yet initialised.
    element->Release();
    element->Object()->SetParent(Object());
    _freeList.push_back(element);
}

}  // namespace cq
