/*
 * Keeps the object tree consistent while objects are created, moved, switched on and destroyed.
 * Each object is owned by one list, its parent's children or its scene's roots, and carries its
 * own scene pointer, which must follow every move. Components wake once their object is in a scene
 * and active all the way up; Attach, SetActive and SetParent each check for that moment, and the
 * awake flag prevents a second call. Destroy only marks a subtree and raises a flag in
 * SceneManager; DestroyTree runs the hooks.
 */
#include "engine/scene/GameObject.h"

#include <algorithm>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/task/Task.h"

namespace eng {

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    auto obj = std::make_unique<GameObject>(std::move(name));
    GameObject* raw = obj.get();
    if (parent) {
        raw->_parent = parent;
        raw->_scene = parent->_scene;
        parent->_children.push_back(std::move(obj));
    } else {
        Scene* scene = SceneManager::GetActiveScene();
        if (!scene) scene = SceneManager::CreateScene("untitled");
        scene->AddRoot(std::move(obj));
    }
    // The object is linked to its parent or scene before this call, and components added
    // afterwards are woken by Attach.
    raw->AwakeTree();
    return raw;
}

void GameObject::Destroy(GameObject* object) {
    if (!object || object->_destroyed) return;
    object->MarkDestroyed();
    SceneManager::_destroyPending = true;
}

void GameObject::MarkDestroyed() {
    _destroyed = true;
    // Descendants are marked at once, so IsDestroyed is already true for them in the same frame.
    for (auto& c : _children) c->MarkDestroyed();
}

GameObject* GameObject::Find(std::string_view path) {
    auto slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (auto& s : SceneManager::Scenes()) {
        GameObject* root = s->FindRoot(first);
        if (!root || !root->_active) continue;
        if (slash == std::string_view::npos) return root;
        // FindChild ignores the active flag, so the whole chain is checked here. For
        // "Managers/MapManager" the root is "Managers" and the rest "MapManager"; a miss moves on
        // to the next scene.
        if (GameObject* found = root->FindChild(path.substr(slash + 1)); found && found->ActiveInHierarchy())
            return found;
    }
    return nullptr;
}

GameObject* GameObject::FindChild(std::string_view path) const {
    auto slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (auto& c : _children) {
        if (c->_name != first || c->_destroyed) continue;
        if (slash == std::string_view::npos) return c.get();
        // When the rest of the path is not under this child, the search goes on with the next
        // sibling of the same name.
        if (GameObject* found = c->FindChild(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

std::string GameObject::Path() const { return _parent ? _parent->Path() + "/" + _name : _name; }

bool GameObject::ActiveInHierarchy() const {
    for (const GameObject* o = this; o; o = o->_parent)
        if (!o->_active) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (_active == active) return;
    _active = active;
    // Switching off only changes the flag. Switching on wakes components that have not been awake
    // yet, and none while an ancestor is still inactive.
    if (active && !_destroyed) AwakeTree();
}

Vec2 GameObject::Position() const {
    if (!_parent) return localPosition;
    Vec2 p = _parent->Position();
    Vec2 s{1, 1};
    // The offset is scaled by all ancestors but not by the object's own scale, and rotation plays
    // no part. With a parent at x 10 and scale 2, a local x of 3 gives 10 + 3 * 2 = 16.
    for (const GameObject* o = _parent; o; o = o->_parent) s = {s.x * o->localScale.x, s.y * o->localScale.y};
    return {p.x + localPosition.x * s.x, p.y + localPosition.y * s.y};
}

void GameObject::SetPosition(Vec2 world) {
    if (!_parent) {
        localPosition = world;
        return;
    }
    Vec2 p = _parent->Position();
    Vec2 s{1, 1};
    for (const GameObject* o = _parent; o; o = o->_parent) s = {s.x * o->localScale.x, s.y * o->localScale.y};
    // Reverses Position: world x 16 under that parent gives (16 - 10) / 2 = 3. An axis scaled to
    // zero cannot be reversed and gets 0.
    localPosition = {s.x != 0 ? (world.x - p.x) / s.x : 0, s.y != 0 ? (world.y - p.y) / s.y : 0};
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    component->_object = this;
    Component* raw = component.get();
    _components.push_back(std::move(component));
    // Objects still being built have no scene, so their components stay asleep here until
    // ObjectBuilder::Place wakes the tree.
    if (_scene && ActiveInHierarchy() && !_destroyed) {
        // Set before the hook, so an AwakeTree started from inside Awake does not call it again.
        raw->_awake = true;
        raw->Awake();
    }
}

std::unique_ptr<GameObject> GameObject::Detach() {
    auto& list = _parent ? _parent->_children : _scene->_roots;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == this) {
            // Ownership passes to the caller; dropping the result would delete the object with its
            // subtree.
            auto self = std::move(*it);
            list.erase(it);
            return self;
        }
    }
    return nullptr;
}

void GameObject::SetAsLastSibling() {
    if (!_parent && !_scene) return;
    auto& list = _parent ? _parent->_children : _scene->_roots;
    auto it = std::find_if(list.begin(), list.end(), [this](const auto& o) { return o.get() == this; });
    // Moves one entry to the end and keeps the order of the others: A B C D with B chosen becomes
    // A C D B.
    if (it != list.end()) std::rotate(it, it + 1, list.end());
}

void GameObject::SetParent(GameObject* parent) {
    if (parent == _parent) return;
    // An object under itself or under one of its own descendants would make a cycle.
    for (const GameObject* o = parent; o; o = o->_parent)
        if (o == this) return;
    // Taken before the move, since afterwards the answer depends on the new parent. The local
    // position is kept, so the world position can change.
    bool wasActive = ActiveInHierarchy();
    auto self = Detach();
    if (!self) return;
    _parent = parent;
    if (parent) {
        SetSceneRecursive(parent->_scene);
        parent->_children.push_back(std::move(self));
    } else {
        _scene->_roots.push_back(std::move(self));
    }
    if (!wasActive && ActiveInHierarchy()) AwakeTree();
}

void GameObject::SetSceneRecursive(Scene* scene) {
    _scene = scene;
    for (auto& c : _children) c->SetSceneRecursive(scene);
}

void GameObject::AwakeTree() {
    // Children repeat this check, so if an Awake hook switches this object off or destroys it, its
    // children are not woken.
    if (_destroyed || !_active || !ActiveInHierarchy()) return;
    // Components may add objects or components while they wake: walk by index.
    for (size_t i = 0; i < _components.size(); ++i) {
        Component* c = _components[i].get();
        if (!c->_awake) {
            c->_awake = true;
            c->Awake();
        }
    }
    for (size_t i = 0; i < _children.size(); ++i) _children[i]->AwakeTree();
}

void GameObject::DestroyTree() {
    // Hooks may add children or components while they run: walk by index.
    for (size_t i = 0; i < _children.size(); ++i) _children[i]->DestroyTree();
    for (size_t i = 0; i < _components.size(); ++i) {
        Component* c = _components[i].get();
        if (c->_awake) {
            // Cleared before the hook, so OnDestroy runs once, and only for components that were
            // awake. StopOwner below is called for the others too.
            c->_awake = false;
            c->OnDestroy();
        }
        Tasks::StopOwner(c);
    }
}

}  // namespace eng
