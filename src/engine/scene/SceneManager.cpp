/*
 * Keeps a catalog of scene JSON, carries out queued loads and unloads, and clears away destroyed
 * objects. Requests wait in _pending, stamped with their frame number, until ProcessOperations
 * runs them in a later frame. Load builds the object trees first, then makes the scene and places
 * them in it; Unload destroys the trees before the scene leaves _scenes. Objects destroyed one at
 * a time go through FlushDestroyed, which runs DestroyTree on them and then frees them. The state
 * is static, so all callers share one catalog, one queue and one active scene.
 */
#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Console.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/scene/ObjectBuilder.h"

namespace eng {

void SceneManager::SweepDestroyed(std::vector<std::unique_ptr<GameObject>>& list) {
    // Children of a destroyed object are not visited, because they are freed together with the
    // parent that owns them.
    for (auto& o : list)
        if (!o->IsDestroyed()) SweepDestroyed(o->_children);
    // Holds the removed objects until the function returns, so their destructors run after `list`
    // has been closed up and has no empty slots.
    std::vector<std::unique_ptr<GameObject>> doomed;
    for (auto& o : list)
        if (o->IsDestroyed()) doomed.push_back(std::move(o));
    // A moved-from unique_ptr is null: [A, B, C] with B destroyed is [A, null, C] here and becomes
    // [A, C], with the order kept.
    list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
}

void SceneManager::ClearCatalog() { _catalog.clear(); }

void SceneManager::LoadCatalog(const std::string& folder, std::vector<std::string>& errors) {
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        errors.push_back(folder + ": the scene folder does not exist");
        return;
    }
    std::vector<std::filesystem::path> files;
    for (auto& e : std::filesystem::directory_iterator(folder, ec))
        if (e.path().extension() == ".json") files.push_back(e.path());
    // Directory order is unspecified; sorting makes the errors come out in the same order on each
    // run.
    std::sort(files.begin(), files.end());
    for (auto& p : files) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        // With exceptions switched off, a syntax error gives a discarded value, so one bad file is
        // reported and skipped while the rest still load.
        auto data = nlohmann::json::parse(ss.str(), nullptr, false);
        std::string file = p.string();
        if (data.is_discarded()) {
            errors.push_back(file + ": not valid JSON");
            continue;
        }
        if (!data.is_object() || !data.contains("objects") || !data["objects"].is_array()) {
            errors.push_back(file + ": field objects: expected {\"objects\": [...]}");
            continue;
        }
        AddSceneData(p.stem().string(), std::move(data), file);
    }
}

void SceneManager::AddSceneData(const std::string& name, nlohmann::json data, std::string file) {
    // An entry already stored under this name is replaced.
    _catalog[name] = Entry{std::move(data), std::move(file)};
}

// The map's transparent comparator lets a string_view be looked up without building a string.
bool SceneManager::HasScene(std::string_view name) { return _catalog.count(name) > 0; }

void SceneManager::ValidateCatalog(std::vector<std::string>& errors) {
    for (auto& [name, entry] : _catalog) {
        for (auto& k : entry.data.items())
            if (k.key() != "objects") errors.push_back(entry.file + ": field " + k.key() + ": unknown field");
        // The built objects are dropped at once; the call is made for the faults it appends.
        ObjectBuilder::Build(entry.data["objects"], entry.file, errors);
    }
}

AsyncOperationPtr SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    auto op = std::make_shared<AsyncOperation>();
    // The name is not checked here: an unknown scene shows up when Load completes the operation
    // with an error.
    _pending.push_back({name, true, mode, Time::FrameCount(), op});
    return op;
}

AsyncOperationPtr SceneManager::UnloadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    _pending.push_back({name, false, LoadSceneMode::Additive, Time::FrameCount(), op});
    return op;
}

Scene* SceneManager::CreateScene(const std::string& name) {
    _scenes.push_back(std::make_unique<Scene>(name));
    Scene* s = _scenes.back().get();
    s->_loaded = true;
    // A new scene becomes active only when there is no active one yet.
    if (!_active) _active = s;
    return s;
}

Scene* SceneManager::GetSceneByName(std::string_view name) {
    for (auto& s : _scenes)
        if (s->Name() == name) return s.get();
    return nullptr;
}

bool SceneManager::SetActiveScene(Scene* scene) {
    if (!scene || !scene->IsLoaded()) return false;
    _active = scene;
    return true;
}

void SceneManager::ProcessOperations() {
    // Operations requested while this frame's own work runs wait for the next frame.
    std::vector<Pending> ready;
    std::vector<Pending> later;
    for (auto& p : _pending) (p.frame < Time::FrameCount() ? ready : later).push_back(std::move(p));
    // The queue is replaced before any work starts, so a request made during Load or Unload joins
    // the new list and does not disturb the loop below. A request stamped 10 stays queued while
    // the frame count is 10 and runs once it is 11.
    _pending = std::move(later);
    for (auto& p : ready) {
        if (p.load) {
            Load(p);
            continue;
        }
        // Looked up at its turn, so an unload queued right after the load of the same scene finds
        // it.
        Scene* s = GetSceneByName(p.name);
        if (!s) {
            Console::Write(LogType::Error, Format("Scene {0} is not loaded and cannot be unloaded.", p.name));
            p.op->Complete("not loaded");
            continue;
        }
        Unload(s);
        p.op->Complete();
    }
}

void SceneManager::Load(const Pending& p) {
    auto it = _catalog.find(p.name);
    if (it == _catalog.end()) {
        Console::Write(LogType::Error, Format("Scene {0} is not in the scene catalog and cannot be loaded.", p.name));
        p.op->Complete("unknown scene");
        return;
    }
    // This comes after the catalog check, so a request for an unknown scene leaves the loaded ones
    // in place.
    if (p.mode == LoadSceneMode::Single) {
        while (!_scenes.empty()) Unload(_scenes.back().get());
    }
    std::vector<std::string> errors;
    auto roots = ObjectBuilder::Build(it->second.data["objects"], it->second.file, errors);
    // Faults in the data are logged but do not stop the load; whatever Build returned is still
    // placed.
    for (auto& e : errors) Console::Write(LogType::Error, e);
    _scenes.push_back(std::make_unique<Scene>(p.name));
    Scene* scene = _scenes.back().get();
    scene->_loaded = true;
    // Chosen before Place, so code that runs during placement already sees the new active scene.
    if (!_active || p.mode == LoadSceneMode::Single) _active = scene;
    ObjectBuilder::Place(std::move(roots), scene, nullptr);
    p.op->Complete();
}

void SceneManager::Unload(Scene* scene) {
    // Objects made by destruction hooks must not land in the dying scene, whose root list is being walked.
    if (_active == scene) {
        _active = nullptr;
        for (auto& s : _scenes)
            if (s.get() != scene) {
                _active = s.get();
                break;
            }
    }
    // Plain pointers are copied and all roots marked before the first DestroyTree, so that step
    // does not iterate over the scene's own list.
    std::vector<GameObject*> roots;
    for (auto& r : scene->_roots) {
        r->MarkDestroyed();
        roots.push_back(r.get());
    }
    for (GameObject* r : roots) r->DestroyTree();
    scene->_loaded = false;
    // Searched for only now, because a hook that creates a scene can make the vector move its
    // elements.
    auto it = std::find_if(_scenes.begin(), _scenes.end(), [scene](auto& s) { return s.get() == scene; });
    std::unique_ptr<Scene> doomed = std::move(*it);
    _scenes.erase(it);
    // The scene still counted as loaded while its hooks ran, so one of them could have made it
    // active again.
    if (_active == scene) _active = _scenes.empty() ? nullptr : _scenes.front().get();
    doomed.reset();
}

void SceneManager::FlushDestroyed() {
    // Destruction hooks may destroy further objects; sweep until nothing is left marked.
    while (_destroyPending) {
        // Cleared before the walk, so a flag raised during it brings another pass.
        _destroyPending = false;
        for (auto& s : _scenes) {
            std::vector<GameObject*> marked;
            std::vector<GameObject*> stack;
            for (auto& r : s->_roots) stack.push_back(r.get());
            while (!stack.empty()) {
                GameObject* o = stack.back();
                stack.pop_back();
                if (o->IsDestroyed()) {
                    marked.push_back(o);
                    // The walk stops at a marked object, since DestroyTree is called on the top of
                    // that tree.
                    continue;
                }
                for (auto& c : o->Children()) stack.push_back(c.get());
            }
            for (GameObject* o : marked) o->DestroyTree();
        }
        for (auto& s : _scenes) SweepDestroyed(s->_roots);
    }
}

void SceneManager::UnloadAll() {
    _pending.clear();
    while (!_scenes.empty()) Unload(_scenes.back().get());
    _active = nullptr;
}

}  // namespace eng
