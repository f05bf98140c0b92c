// An object template: data for a tree of objects that is instantiated under a parent any number of
// times (rooms, floor layouts, panels, effects).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/GameObject.h"

namespace eng {

class Template final {
public:
    // Parses and checks the template by building it once off-stage; answers none and appends the faults
    // to `errors` when the text is not a sound template.
    static std::shared_ptr<const Template> Parse(std::string_view text, const std::string& file,
                                                 std::vector<std::string>& errors);

    const std::string& Name() const { return _name; }
    const std::string& File() const { return _file; }
    const nlohmann::json& Data() const { return _data; }

    // A new copy at the root of the active scene, or under `parent`; awake when active.
    GameObject* Instantiate(GameObject* parent = nullptr) const;

private:
    Template(nlohmann::json data, std::string file);
    nlohmann::json _data;
    std::string _file;
    std::string _name;
};

}  // namespace eng
