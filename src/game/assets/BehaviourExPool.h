// A pool of instances of one object template loaded from an asset archive, for the effects that are shown
// often (number pop-ups, particles, notices): handed out with Get and taken back with Recycle, the most
// recently returned first.
//
// Authored fields: "assetbundle", "asset" (the template's archive and path), "poolType" (the lookup name;
// "type" already names the component in scene data), "initOnAwake".
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "game/frame/BehaviourEx.h"
#include "game/frame/Log.h"

namespace cq {

class BehaviourExPool final : public BehaviourEx, public ElementPool {
public:
    std::string assetbundle;
    std::string asset;
    std::string type;
    bool initOnAwake = false;

    void ReadFields(eng::FieldReader& reader) override;
    void Init(ElementPool* pool) override;

    const std::string& BehaviourType() const { return type; }
    bool Inited() const { return _template != nullptr; }
    void InitTemplateAsync();
    void InitTemplate();

    void AddToPool(BehaviourEx* element) override;

    // An idle element, or a new one made from the template; none (logged) when no element can be made.
    template <typename T>
    T* Get() {
        if (_freeList.empty()) {
            T* element = CreateNewElement<T>();
            if (!element) {
                Log::Error("can not create new element for pool {0}", type);
                return nullptr;
            }
            AddToPool(element);
        }
        BehaviourEx* element = _freeList.back();
        _freeList.pop_back();
        element->Object()->SetParent(nullptr);
        element->Init(this);
        return static_cast<T*>(element);
    }

    template <typename T>
    T* CreateNewElement() {
        if (!_template) InitTemplate();
        if (!_template) return nullptr;
        eng::GameObject* made = _template->Instantiate(Object());
        T* element = made ? made->GetComponent<T>() : nullptr;
        if (made && !element) eng::GameObject::Destroy(made);
        return element;
    }

    size_t FreeCount() const { return _freeList.size(); }

private:
    std::shared_ptr<const eng::Template> _template;
    std::vector<BehaviourEx*> _freeList;
};

}  // namespace cq
