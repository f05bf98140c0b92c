/*
 * Gathers the pools below its active child objects into a list, which drives the loading progress,
 * and a map by lookup name, which serves GetBehaviour.
 */
#include "game/assets/PoolManager.h"

#include "engine/scene/GameObject.h"

namespace cq {

void PoolManager::Init(ElementPool* pool) {
    SceneSingleton::Init(pool);
    _behaviourPools.clear();
    _behaviourPoolDict.clear();
    for (auto& child : Object()->Children()) {
        if (!child->ActiveSelf()) continue;
        std::vector<BehaviourExPool*> found;
        child->GetComponentsInChildren(found);
        for (BehaviourExPool* p : found) {
            _behaviourPools.push_back(p);
            // The first pool of a name keeps the entry. A duplicate stays in _behaviourPools, so
            // InitProgress still waits for its template.
            if (!_behaviourPoolDict.emplace(p->BehaviourType(), p).second)
                Log::Error("pool {0} of {1} is a second pool of that type; it is not used", p->BehaviourType(),
                           p->Object()->Path());
        }
    }
}

float PoolManager::InitProgress() {
    if (_inited || _behaviourPools.empty()) return 1.0f;
    size_t ready = 0;
    for (BehaviourExPool* p : _behaviourPools)
        if (p->Inited()) ++ready;
    // From here on calls return 1 without counting. Before that, 3 ready pools of 4 give 0.75.
    if (ready == _behaviourPools.size()) _inited = true;
    return static_cast<float>(ready) / static_cast<float>(_behaviourPools.size());
}

}  // namespace cq
