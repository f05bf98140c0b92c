// The loaded scenes and the scene catalog. Loads and unloads are asynchronous in effect: they are
// requested at any time and complete at the start of a later frame, in the order they were made.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/Scene.h"
#include "engine/task/AsyncOperation.h"

namespace eng {

enum class LoadSceneMode { Single, Additive };

class SceneManager final {
public:
    // The catalog maps scene names to their data. Files are content/scenes/<name>.json.
    static void ClearCatalog();
    // Reads every scene file of the folder; faults go to `errors` as "FILE: ...: what" lines.
    static void LoadCatalog(const std::string& folder, std::vector<std::string>& errors);
    static void AddSceneData(const std::string& name, nlohmann::json data, std::string file);
    static bool HasScene(std::string_view name);
    // Builds every catalogued scene off-stage and reports every fault (unknown types, fields, refs).
    static void ValidateCatalog(std::vector<std::string>& errors);

    static AsyncOperationPtr LoadSceneAsync(const std::string& name, LoadSceneMode mode = LoadSceneMode::Additive);
    static AsyncOperationPtr UnloadSceneAsync(const std::string& name);
    // A scene created empty and loaded at once (tests, tools, objects made by code).
    static Scene* CreateScene(const std::string& name);

    static Scene* GetSceneByName(std::string_view name);
    static Scene* GetActiveScene() { return _active; }
    static bool SetActiveScene(Scene* scene);
    static const std::vector<std::unique_ptr<Scene>>& Scenes() { return _scenes; }

    // Frame loop: completes the operations requested before this frame.
    static void ProcessOperations();
    // Frame loop: destroys the objects marked during the frame.
    static void FlushDestroyed();
    // Destroys every scene at once (end of the program or of a test).
    static void UnloadAll();

private:
    friend class GameObject;
    struct Pending {
        std::string name;
        bool load;
        LoadSceneMode mode;
        int frame;
        AsyncOperationPtr op;
    };
    struct Entry {
        nlohmann::json data;
        std::string file;
    };
    static void Load(const Pending& p);
    // Drops the objects below `list` whose destruction hooks have run.
    static void SweepDestroyed(std::vector<std::unique_ptr<GameObject>>& list);
    static void Unload(Scene* scene);

    static inline std::map<std::string, Entry, std::less<>> _catalog;
    static inline std::vector<std::unique_ptr<Scene>> _scenes;
    static inline std::vector<Pending> _pending;
    static inline Scene* _active = nullptr;
    static inline bool _destroyPending = false;
};

}  // namespace eng
