// Finds the object pools placed under it by their lookup names, and keeps one model pool per model type.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "game/assets/BehaviourExPool.h"
#include "game/assets/ModelPool.h"
#include "game/frame/SceneSingleton.h"

namespace cq {

class PoolManager final : public SceneSingleton<PoolManager> {
public:
    void Init(ElementPool* pool) override;

    // An element of the pool registered under `key`; none, without a message, for an unknown key.
    template <typename T>
    T* GetBehaviour(const std::string& key) {
        auto it = _behaviourPoolDict.find(key);
        return it == _behaviourPoolDict.end() ? nullptr : it->second->Get<T>();
    }
    template <typename T>
    T* GetModel() {
        auto& pool = _modelPoolDict[std::type_index(typeid(T))];
        if (!pool) pool = std::make_unique<ModelPool>();
        return pool->Get<T>();
    }
    // The share of pools whose template is loaded; 1 once all were, or when there are none.
    float InitProgress();

private:
    std::vector<BehaviourExPool*> _behaviourPools;
    std::map<std::string, BehaviourExPool*> _behaviourPoolDict;
    std::map<std::type_index, std::unique_ptr<ModelPool>> _modelPoolDict;
    bool _inited = false;
};

}  // namespace cq
