/*
 * Turns references written in JSON into object and component pointers. The path text is checked
 * first and a malformed entry is reported at once; a good path goes to the reader with a callback
 * that stores the object found. The callbacks hold the caller's variables by reference, so those
 * must stay in place until the references are resolved.
 */
#include "game/ui/PanelFields.h"

#include "engine/ui/Animator.h"

namespace cq {

// An empty result means the fault has already been reported, so callers just skip it. The object
// must hold "ref" and nothing else: {"ref": "A", "x": 1} is refused.
std::string RefPath(eng::FieldReader& reader, const nlohmann::json& entry, const std::string& field) {
    auto it = entry.is_object() && entry.size() == 1 ? entry.find("ref") : entry.end();
    if (!entry.is_object() || it == entry.end() || !it->is_string() || it->get_ref<const std::string&>().empty()) {
        reader.Fail(field, "expected a reference {\"ref\": \"Path/To/Object\"}");
        return {};
    }
    return it->get<std::string>();
}

std::vector<std::string> RefPaths(eng::FieldReader& reader, std::string_view name) {
    std::vector<std::string> paths;
    const nlohmann::json* list = reader.Raw(name);
    if (!list || list->is_null()) return paths;
    if (!list->is_array()) {
        reader.Fail(name, "expected a list of references [{\"ref\": \"Path\"}, ...]");
        return paths;
    }
    // A bad entry stays in the list as an empty path, so later ones keep their index.
    for (std::size_t i = 0; i < list->size(); ++i)
        paths.push_back(RefPath(reader, (*list)[i], std::string(name) + "[" + std::to_string(i) + "]"));
    return paths;
}

void ReadObjectRefs(eng::FieldReader& reader, std::string_view name, std::vector<eng::GameObject*>& targets) {
    const std::vector<std::string> paths = RefPaths(reader, name);
    // The list gets its full size before any callback writes into it, and a bad entry leaves null
    // in its slot: with the second of three bad, slots 0 and 2 can still be filled.
    targets.assign(paths.size(), nullptr);
    for (std::size_t i = 0; i < paths.size(); ++i) {
        if (paths[i].empty()) continue;
        reader.RefAt(std::string(name) + "[" + std::to_string(i) + "]", paths[i], [&targets, i](eng::GameObject* o, std::string&) {
            targets[i] = o;
            return true;
        });
    }
}

void ReadPanelAnimator(eng::FieldReader& reader, std::string_view name, eng::Animator*& target) {
    const nlohmann::json* entry = reader.Raw(name);
    // An absent or null field is no fault and leaves the target as it was.
    if (!entry || entry->is_null()) return;
    std::string path = RefPath(reader, *entry, std::string(name));
    if (path.empty()) return;
    reader.RefAt(std::string(name), path, [&target](eng::GameObject* o, std::string& why) {
        target = o ? o->GetComponent<eng::Animator>() : nullptr;
        if (!target) {
            why = "the object has no Animator";
            return false;
        }
        // Both states are required here, so an animator lacking one is reported while the data is
        // read rather than when the panel first opens or closes.
        for (const char* state : {"fadein", "fadeout"}) {
            if (!target->HasState(state)) {
                why = std::string("the animator has no state \"") + state + "\"";
                return false;
            }
        }
        return true;
    });
}

}  // namespace cq
