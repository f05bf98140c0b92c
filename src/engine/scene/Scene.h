// A loaded scene: a name and the root objects it owns.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/GameObject.h"

namespace eng {

class Scene final {
public:
    explicit Scene(std::string name) : _name(std::move(name)) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return _name; }
    bool IsLoaded() const { return _loaded; }
    const std::vector<std::unique_ptr<GameObject>>& Roots() const { return _roots; }
    GameObject* FindRoot(std::string_view name) const;

private:
    // SceneManager sets _loaded and walks and sweeps _roots directly, so neither has a public
    // setter.
    friend class GameObject;
    friend class SceneManager;
    friend class ObjectBuilder;
    void AddRoot(std::unique_ptr<GameObject> object);

    std::string _name;
    // Set by SceneManager right after construction and cleared in Unload once the trees are
    // destroyed; SetActiveScene refuses a scene without it.
    bool _loaded = false;
    std::vector<std::unique_ptr<GameObject>> _roots;
};

}  // namespace eng
