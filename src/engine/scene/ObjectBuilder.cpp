/*
 * Builds object trees from JSON in two steps that must run in order. Build walks the data depth
 * first, creating objects and components and collecting references and faults, then resolves the
 * references against the finished roots. Place later hands the roots to a scene or parent and
 * wakes them. Between the two steps the objects have no scene, which is what keeps their
 * components asleep. A fault is recorded and the walk goes on, so one run can report many of them.
 */
#include "engine/scene/ObjectBuilder.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/Scene.h"

namespace eng {
namespace {

// A queued reference with the text that starts its fault message. It outlives the FieldReader that
// produced it, which is gone after its component has been read.
struct Ref {
    std::string location;
    FieldReader::PendingRef ref;
    GameObject* self = nullptr;  // the referring component's object, for references without a path
};

// An absent key counts as success and leaves the default in place; false means the key is there
// with a wrong shape.
bool ReadVec(const nlohmann::json& obj, const char* key, Vec2& out) {
    auto it = obj.find(key);
    if (it == obj.end()) return true;
    if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number()) return false;
    out = {(*it)[0].get<float>(), (*it)[1].get<float>()};
    return true;
}

// What one Build shares while it walks the tree. `path` is the path of the object being built, grown
// and cut back as the walk goes down and up, so the memory for paths stays linear in the depth.
struct Walk {
    const std::string& file;
    std::vector<std::string>& errors;
    std::vector<Ref>& refs;
    std::string path;
    void Fault(const std::string& what) { errors.push_back(file + ": object " + path + ": " + what); }
};

// Returns null only for data that is not an object or is nested too deep. Other faults are
// recorded and the object is built without the faulty part.
std::unique_ptr<GameObject> BuildOne(const nlohmann::json& obj, Walk& walk, int depth) {
    if (!obj.is_object()) {
        // The path is still the parent's here, because this entry has no name to add; "/?" stands
        // for it.
        walk.errors.push_back(walk.file + ": object " + (walk.path.empty() ? "<root>" : walk.path + "/?") +
                              ": expected an object");
        return nullptr;
    }
    std::string name = "GameObject";
    if (auto it = obj.find("name"); it != obj.end()) {
        if (it->is_string()) name = it->get<std::string>();
        else walk.errors.push_back(walk.file + ": object " + walk.path + "/?: field name: expected a string");
    }
    const std::size_t parentLength = walk.path.size();
    walk.path += (parentLength ? "/" : "") + name;
    // Cuts the path back on every return, early ones included. Under "Room" (length 4) the child
    // "Door" makes it "Room/Door", and the destructor resizes it to 4 again for the next sibling.
    struct Restore {
        std::string& path;
        std::size_t length;
        ~Restore() { path.resize(length); }
    } restore{walk.path, parentLength};
    // Roots have depth 1, so level 64 is still built and level 65 refused. The check comes after
    // the path has grown, so the fault names the refused object.
    if (depth > ObjectBuilder::kMaxDepth) {
        walk.Fault("nested deeper than " + std::to_string(ObjectBuilder::kMaxDepth) + " levels");
        return nullptr;
    }
    // From here on the object is always returned, so the raw pointers to it and to its components'
    // fields that go into the reference list stay valid until Build resolves them.
    auto go = std::make_unique<GameObject>(name);

    for (auto it = obj.begin(); it != obj.end(); ++it) {
        static const char* known[] = {"name", "active", "position", "scale", "components", "children"};
        bool ok = false;
        for (auto* k : known) ok = ok || it.key() == k;
        if (!ok) walk.Fault("field " + it.key() + ": unknown field");
    }
    if (auto it = obj.find("active"); it != obj.end()) {
        // A new object is active, so true changes nothing and false only clears the flag; no hook
        // runs here.
        if (it->is_boolean()) go->SetActive(it->get<bool>());
        else walk.Fault("field active: expected true or false");
    }
    if (!ReadVec(obj, "position", go->localPosition)) walk.Fault("field position: expected [x, y]");
    if (!ReadVec(obj, "scale", go->localScale)) walk.Fault("field scale: expected [x, y]");

    if (auto it = obj.find("components"); it != obj.end()) {
        if (!it->is_array()) walk.Fault("field components: expected an array");
        else {
            for (size_t i = 0; i < it->size(); ++i) {
                const auto& cdata = (*it)[i];
                if (!cdata.is_object() || !cdata.contains("type") || !cdata["type"].is_string()) {
                    walk.Fault("component " + std::to_string(i) + ": field type: expected the component's type name");
                    continue;
                }
                std::string type = cdata["type"].get<std::string>();
                std::string cwhere = walk.file + ": object " + walk.path + ": component " + type;
                auto comp = ComponentRegistry::Create(type);
                // A component of unknown type is left out, while the object and its other
                // components are still built.
                if (!comp) {
                    walk.errors.push_back(cwhere + ": field type: unknown component type");
                    continue;
                }
                FieldReader reader(cdata, cwhere, walk.errors);
                // Fields are read before Attach links the component to its object. Unknown keys
                // and references can only be collected after this call, since it fills both lists.
                comp->ReadFields(reader);
                for (auto& key : reader.UnknownKeys()) walk.errors.push_back(cwhere + ": field " + key + ": unknown field");
                for (auto& r : reader.Refs()) walk.refs.push_back({cwhere, std::move(r), go.get()});
                go->Attach(std::move(comp));
            }
        }
    }
    if (auto it = obj.find("children"); it != obj.end()) {
        if (!it->is_array()) walk.Fault("field children: expected an array");
        else {
            for (const auto& cobj : *it) {
                auto child = BuildOne(cobj, walk, depth + 1);
                // A refused child has already left its fault in the list; its siblings are still
                // built.
                if (!child) continue;
                ObjectBuilder::Adopt(go.get(), std::move(child));
            }
        }
    }
    return go;
}

// Does for unplaced roots what GameObject::Find does for loaded scenes, but accepts inactive
// objects, so references may point to them. The path starts with the root's own name.
GameObject* FindPath(const std::vector<std::unique_ptr<GameObject>>& roots, const std::string& path) {
    auto slash = path.find('/');
    std::string first = path.substr(0, slash);
    for (auto& r : roots) {
        if (r->Name() != first) continue;
        if (slash == std::string::npos) return r.get();
        if (GameObject* found = r->FindChild(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

}  // namespace

std::vector<std::unique_ptr<GameObject>> ObjectBuilder::Build(const nlohmann::json& objects, const std::string& file,
                                                              std::vector<std::string>& errors) {
    std::vector<std::unique_ptr<GameObject>> roots;
    std::vector<Ref> refs;
    Walk walk{file, errors, refs, {}};
    if (objects.is_array()) {
        for (const auto& o : objects)
            if (auto go = BuildOne(o, walk, 1)) roots.push_back(std::move(go));
    } else if (auto go = BuildOne(objects, walk, 1)) {
        roots.push_back(std::move(go));
    }
    // Resolved only after every tree is built, so a component may refer to an object that comes
    // later in the data or under another root.
    for (auto& r : refs) {
        // An empty path comes from RefAt and means the object that holds the referring component.
        GameObject* target = r.ref.path.empty() ? r.self : FindPath(roots, r.ref.path);
        std::string why;
        if (!target) errors.push_back(r.location + ": field " + r.ref.field + ": no object at " + r.ref.path);
        else if (!r.ref.resolve(target, why))
            errors.push_back(r.location + ": field " + r.ref.field + ": " + target->Path() + ": " + why);
    }
    // The roots are returned even when faults were found, so the caller has to look at errors to
    // know whether the data was sound.
    return roots;
}

void ObjectBuilder::Adopt(GameObject* parent, std::unique_ptr<GameObject> child) {
    // Sets only the parent link. The scene stays null until Place sets it for the whole subtree.
    child->_parent = parent;
    parent->_children.push_back(std::move(child));
}

// Takes over the roots. With a parent given, its scene is used and the scene argument is ignored.
void ObjectBuilder::Place(std::vector<std::unique_ptr<GameObject>> roots, Scene* scene, GameObject* parent) {
    std::vector<GameObject*> placed;
    for (auto& r : roots) {
        // The raw pointer is kept because the move below empties r.
        placed.push_back(r.get());
        if (parent) {
            r->_parent = parent;
            r->SetSceneRecursive(parent->GetScene());
            parent->_children.push_back(std::move(r));
        } else {
            scene->AddRoot(std::move(r));
        }
    }
    // Waking starts only after all roots are in place, so an Awake hook in the first root can
    // already find the last one.
    for (GameObject* g : placed) g->AwakeTree();
}

}  // namespace eng
