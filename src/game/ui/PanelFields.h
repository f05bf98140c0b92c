// Field readers the panels share: lists of references to objects or components, and the animator a
// panel opens and closes with, whose "fadein" and "fadeout" states are checked when the template is read.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/FieldReader.h"
#include "engine/scene/GameObject.h"

namespace eng {
class Animator;
}

namespace cq {

// [{"ref": "Path"}, ...]: the objects at those paths, in order.
void ReadObjectRefs(eng::FieldReader& reader, std::string_view name, std::vector<eng::GameObject*>& targets);

// [{"ref": "Path"}, ...]: a component of type T on each of those objects, in order.
template <typename T>
void ReadComponentRefs(eng::FieldReader& reader, std::string_view name, std::vector<T*>& targets);

// {"ref": "Path"} to an Animator that must have both "fadein" and "fadeout".
void ReadPanelAnimator(eng::FieldReader& reader, std::string_view name, eng::Animator*& target);

// The path inside a {"ref": "Path"} entry, or "" after reporting the entry's fault.
std::string RefPath(eng::FieldReader& reader, const nlohmann::json& entry, const std::string& field);

// The paths of a list field [{"ref": "Path"}, ...], "" for an entry that is not a reference (reported).
std::vector<std::string> RefPaths(eng::FieldReader& reader, std::string_view name);

template <typename T>
void ReadComponentRefs(eng::FieldReader& reader, std::string_view name, std::vector<T*>& targets) {
    const std::vector<std::string> paths = RefPaths(reader, name);
    targets.assign(paths.size(), nullptr);
    for (std::size_t i = 0; i < paths.size(); ++i) {
        if (paths[i].empty()) continue;
        reader.RefAt(std::string(name) + "[" + std::to_string(i) + "]", paths[i], [&targets, i](eng::GameObject* o, std::string& why) {
            targets[i] = o ? o->GetComponent<T>() : nullptr;
            if (!targets[i]) why = "the object has no component of the field's type";
            return targets[i] != nullptr;
        });
    }
}

}  // namespace cq
