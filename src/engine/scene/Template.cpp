/*
 * Turns a JSON object into a reusable object tree. Parse builds it once and keeps the JSON only if
 * that adds no fault; Instantiate builds a new tree from the kept JSON on each call and hands it
 * to a scene or parent.
 */
#include "engine/scene/Template.h"

#include "engine/core/Console.h"
#include "engine/scene/ObjectBuilder.h"
#include "engine/scene/SceneManager.h"

namespace eng {

Template::Template(nlohmann::json data, std::string file) : _data(std::move(data)), _file(std::move(file)) {
    if (_data.is_object() && _data.contains("name") && _data["name"].is_string()) _name = _data["name"].get<std::string>();
}

std::shared_ptr<const Template> Template::Parse(std::string_view text, const std::string& file,
                                                std::vector<std::string>& errors) {
    nlohmann::json data = nlohmann::json::parse(text, nullptr, false);
    if (data.is_discarded()) {
        errors.push_back(file + ": not valid JSON");
        return nullptr;
    }
    if (!data.is_object()) {
        errors.push_back(file + ": expected one object at the top");
        return nullptr;
    }
    // The caller's list may already hold faults from elsewhere, so only growth during this build
    // counts.
    size_t before = errors.size();
    ObjectBuilder::Build(data, file, errors);
    if (errors.size() != before) return nullptr;
    return std::shared_ptr<const Template>(new Template(std::move(data), file));
}

GameObject* Template::Instantiate(GameObject* parent) const {
    std::vector<std::string> errors;
    auto roots = ObjectBuilder::Build(_data, _file, errors);
    for (auto& e : errors) Console::Write(LogType::Error, e);
    if (roots.empty()) return nullptr;
    // Taken before the list is handed over; moving a unique_ptr does not move the object it points
    // to.
    GameObject* root = roots.front().get();
    Scene* scene = parent ? parent->GetScene() : SceneManager::GetActiveScene();
    if (!parent && !scene) scene = SceneManager::CreateScene("untitled");
    ObjectBuilder::Place(std::move(roots), scene, parent);
    return root;
}

}  // namespace eng
