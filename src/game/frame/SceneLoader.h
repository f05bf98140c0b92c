// Loads scenes additively and keeps the stack of the scenes it loaded; loads complete one per frame, in
// the order they were started.
#pragma once

#include <functional>
#include <list>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/task/AsyncOperation.h"
#include "game/frame/BehaviourEx.h"

namespace cq {

class SceneLoader : public BehaviourEx {
public:
    using Callback = std::function<void(const std::string&)>;
    struct SceneLoading {
        std::string scene;
        eng::AsyncOperationPtr async;
        Callback callback;
    };

    void PushScene(const std::string& sceneName, Callback callback);
    bool PopScene();
    eng::Scene* GetScene(const std::string& sceneName) const;
    float GetLoadingProgress(const std::string& sceneName) const;
    void LocalUpdate(float deltaTime) override;
    bool AddLoadedScene(const std::string& scene);

    const std::vector<std::string>& LoadedScenes() const { return _loadedScenes; }

protected:
    std::vector<std::string> _loadedScenes;
    // The newest at the front, the oldest at the back.
    std::list<SceneLoading> _loadingList;
};

}  // namespace cq
