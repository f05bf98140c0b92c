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

template <typename T>
void ReadComponentRefs(eng::FieldReader& reader, std::string_view name, std::vector<T*>& targets) {
    const nlohmann::json* list = reader.Raw(name);
    if (!list || list->is_null()) return;
    if (!list->is_array()) return reader.Fail(name, "expected a list of references [{\"ref\": \"Path\"}, ...]");
    targets.assign(list->size(), nullptr);
    for (std::size_t i = 0; i < list->size(); ++i) {
        const std::string field = std::string(name) + "[" + std::to_string(i) + "]";
        std::string path = RefPath(reader, (*list)[i], field);
        if (path.empty()) continue;
        reader.RefAt(field, path, [&targets, i](eng::GameObject* o, std::string& why) {
            targets[i] = o ? o->GetComponent<T>() : nullptr;
            if (!targets[i]) why = "the object has no component of the field's type";
            return targets[i] != nullptr;
        });
    }
}

}  // namespace cq
