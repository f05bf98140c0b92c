// Turns object data (scene files, templates) into live objects: builds the tree, lets each component
// read its fields, resolves references, and reports every fault as "FILE: object PATH: ...: what".
//
// Object data: {"name": str, "active": bool, "position": [x, y], "scale": [x, y],
//               "components": [{"type": "TypeName", "<field>": value, ...}], "children": [objects]}
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/GameObject.h"

namespace eng {

class Scene;

class ObjectBuilder final {
public:
    // Objects nested deeper than this are refused (with the file and the path): interface and room
    // trees are a handful of levels deep, and every walk of a tree (waking, drawing, destroying) recurses.
    static constexpr int kMaxDepth = 64;

    // Builds the trees of `objects` (one object or an array of objects). The result is not yet in any
    // scene and nothing is awake; faults are appended to `errors`.
    static std::vector<std::unique_ptr<GameObject>> Build(const nlohmann::json& objects, const std::string& file,
                                                          std::vector<std::string>& errors);
    // Puts built roots into a scene (or under a parent) and awakes them.
    static void Place(std::vector<std::unique_ptr<GameObject>> roots, Scene* scene, GameObject* parent);
    // Hangs a freshly built child under its freshly built parent.
    static void Adopt(GameObject* parent, std::unique_ptr<GameObject> child);
};

}  // namespace eng
