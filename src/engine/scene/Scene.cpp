/*
 * Finds a scene's living roots by name and takes ownership of new ones, binding their whole tree
 * to the scene.
 */
#include "engine/scene/Scene.h"

namespace eng {

GameObject* Scene::FindRoot(std::string_view name) const {
    for (auto& r : _roots)
        if (r->Name() == name && !r->IsDestroyed()) return r.get();
    return nullptr;
}

void Scene::AddRoot(std::unique_ptr<GameObject> object) {
    object->_parent = nullptr;
    object->SetSceneRecursive(this);
    _roots.push_back(std::move(object));
}

}  // namespace eng
