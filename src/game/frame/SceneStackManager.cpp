/*
 * Runs a scene change as a task spread over frames. The requested name is held in one optional,
 * which tells the task what to push and also turns away further requests until that push has
 * reported back.
 */
#include "game/frame/SceneStackManager.h"

#include <memory>

#include "game/frame/Log.h"

namespace cq {

bool SceneStackManager::SwitchScene(const std::string& sceneName, bool firstLoading, std::function<void()> callback) {
    if (_currentLoadingScene) {
        Log::Error("can not load scene {0} because scene {1} is loading.", sceneName, *_currentLoadingScene);
        return false;
    }
    _currentLoadingScene = sceneName;
    StartTask(Switch(firstLoading, std::move(callback)));
    return true;
}

eng::Task SceneStackManager::Switch(bool firstLoading, std::function<void()> callback) {
    if (!firstLoading) PopScene();
    auto loaded = std::make_shared<bool>(false);
    PushScene(*_currentLoadingScene, [loaded](const std::string&) { *loaded = true; });
    while (!*loaded) co_await eng::NextFrame();
    // Cleared before the callback runs, so the callback may itself request the next switch.
    _currentLoadingScene.reset();
    if (callback) callback();
}

}  // namespace cq
