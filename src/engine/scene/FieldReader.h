// Reads a component's authored fields from its scene or template data, and reports faults with the
// file, the object's path, the component and the field. Keys that no field asked for are reported as
// unknown fields once the component has read what it knows.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Vec2.h"
#include "engine/scene/GameObject.h"

namespace eng {

class FieldReader final {
public:
    using Resolver = std::function<bool(GameObject* target, std::string& why)>;
    struct PendingRef {
        std::string path;
        std::string field;
        Resolver resolve;
    };

    FieldReader(const nlohmann::json& data, std::string location, std::vector<std::string>& errors)
        : _data(data), _location(std::move(location)), _errors(errors) {}

    bool Has(std::string_view name) const;

    // Each reads the field when present and leaves the value as it is when absent.
    void Field(std::string_view name, int& value);
    void Field(std::string_view name, float& value);
    void Field(std::string_view name, bool& value);
    void Field(std::string_view name, std::string& value);
    void Field(std::string_view name, Vec2& value);
    void Field(std::string_view name, std::vector<int>& value);
    void Field(std::string_view name, std::vector<float>& value);
    void Field(std::string_view name, std::vector<std::string>& value);
    // Any other shape, read by the component itself.
    const nlohmann::json* Raw(std::string_view name);

    // A reference {"ref": "Path/To/Object"} to a component of type T on another object of the same scene
    // or template, resolved once every object of it exists.
    template <typename T>
    void Ref(std::string_view name, T*& target) {
        RefTo(name, [&target](GameObject* o, std::string& why) {
            target = o ? o->GetComponent<T>() : nullptr;
            if (!target) why = "the object has no component of the field's type";
            return target != nullptr;
        });
    }
    void RefObject(std::string_view name, GameObject*& target);
    // A reference found inside a field of another shape (an entry of a binding list): the object at
    // `path`, or the component's own object when `path` is empty, checked by `resolve` once every object
    // exists. `field` names the fault ("onClick[0]").
    void RefAt(std::string field, std::string path, Resolver resolve);
    // A reference to the component registered as `typeName`, for classes this code cannot see.
    void RefComponent(std::string_view name, std::string typeName, Component*& target);

    void Fail(std::string_view field, std::string_view what);
    const std::string& Location() const { return _location; }

    // Used by the object builder.
    std::vector<std::string> UnknownKeys() const;
    std::vector<PendingRef>& Refs() { return _refs; }

private:
    const nlohmann::json* Get(std::string_view name);
    void RefTo(std::string_view name, Resolver resolve);

    const nlohmann::json& _data;
    std::string _location;
    std::vector<std::string>& _errors;
    std::set<std::string, std::less<>> _used;
    std::vector<PendingRef> _refs;
};

}  // namespace eng
