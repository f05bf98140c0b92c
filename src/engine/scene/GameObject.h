// A named node of a scene: an active flag, a 2D transform, components and child objects. Scenes own
// their root objects, objects own their children and components. Destruction is deferred to the end
// of the frame so that iteration and event dispatch stay safe.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"

namespace eng {

class Scene;

class GameObject final {
public:
    explicit GameObject(std::string name) : _name(std::move(name)) {}
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    // A new object at the root of the active scene, or under `parent`.
    static GameObject* Create(std::string name, GameObject* parent = nullptr);
    // Marks the object and its subtree for destruction at the end of the frame.
    static void Destroy(GameObject* object);
    // Finds an active object by its path from a scene root ("Managers/MapManager") in the loaded scenes.
    static GameObject* Find(std::string_view path);

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    Scene* GetScene() const { return _scene; }
    GameObject* Parent() const { return _parent; }
    // Moves the object under `parent`, or to the root of its scene when `parent` is null.
    void SetParent(GameObject* parent);
    // Moves the object behind its siblings, so layouts that follow the order of children place it last.
    void SetAsLastSibling();
    const std::vector<std::unique_ptr<GameObject>>& Children() const { return _children; }
    GameObject* FindChild(std::string_view path) const;
    std::string Path() const;

    bool ActiveSelf() const { return _active; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);
    bool IsDestroyed() const { return _destroyed; }

    Vec2 localPosition;
    Vec2 localScale{1, 1};
    float localRotation = 0;  // degrees, clockwise on screen
    Vec2 Position() const;
    void SetPosition(Vec2 world);

    template <typename T, typename... A>
    T* AddComponent(A&&... args) {
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    void Attach(std::unique_ptr<Component> component);

    template <typename T>
    T* GetComponent() const {
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (auto* t = GetComponent<T>()) return t;
        for (auto& ch : _children) {
            if (!includeInactive && !ch->_active) continue;
            if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto& ch : _children)
            if (includeInactive || ch->_active) ch->GetComponentsInChildren(out, includeInactive);
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

private:
    friend class Scene;
    friend class SceneManager;
    friend class ObjectBuilder;
    friend class Engine;

    void SetSceneRecursive(Scene* scene);
    // Awakes every not yet awake component of the subtree that is active in its hierarchy.
    void AwakeTree();
    void DestroyTree();
    std::unique_ptr<GameObject> Detach();
    void MarkDestroyed();

    std::string _name;
    bool _active = true;
    bool _destroyed = false;
    Scene* _scene = nullptr;
    GameObject* _parent = nullptr;
    std::vector<std::unique_ptr<Component>> _components;
    std::vector<std::unique_ptr<GameObject>> _children;
};

}  // namespace eng
