/*
 * Starts additive scene loads, queues them, and moves finished ones onto a stack that PopScene
 * unloads from the top. LocalUpdate has to run each frame for a load to be noticed, stacked and
 * reported.
 */
#include "game/frame/SceneLoader.h"

#include "engine/scene/SceneManager.h"
#include "game/frame/Log.h"

namespace cq {

void SceneLoader::PushScene(const std::string& sceneName, Callback callback) {
    auto op = eng::SceneManager::LoadSceneAsync(sceneName, eng::LoadSceneMode::Additive);
    _loadingList.push_front({sceneName, std::move(op), std::move(callback)});
}

bool SceneLoader::PopScene() {
    // Scenes still loading are not on the stack, so they cannot be popped.
    if (_loadedScenes.empty()) return false;
    eng::SceneManager::UnloadSceneAsync(_loadedScenes.back());
    _loadedScenes.pop_back();
    return true;
}

eng::Scene* SceneLoader::GetScene(const std::string& sceneName) const {
    return eng::SceneManager::GetSceneByName(sceneName);
}

float SceneLoader::GetLoadingProgress(const std::string& sceneName) const {
    eng::Scene* s = GetScene(sceneName);
    if (s && s->IsLoaded()) return 1.0f;
    for (const auto& l : _loadingList)
        if (l.scene == sceneName) return l.async->Progress();
    return 0.0f;
}

void SceneLoader::LocalUpdate(float) {
    if (_loadingList.empty()) return;
    // Only the oldest load is looked at; a newer one that finishes first waits its turn.
    SceneLoading& oldest = _loadingList.back();
    if (!oldest.async->IsDone()) return;
    // Taken off the list before the callback runs, so the callback may push another scene. It runs
    // even when AddLoadedScene answers false.
    SceneLoading done = std::move(oldest);
    _loadingList.pop_back();
    AddLoadedScene(done.scene);
    if (done.callback) done.callback(done.scene);
}

bool SceneLoader::AddLoadedScene(const std::string& scene) {
    eng::Scene* s = GetScene(scene);
    if (s && s->IsLoaded()) {
        _loadedScenes.push_back(scene);
        eng::SceneManager::SetActiveScene(s);
        return true;
    }
    Log::Warn("Scene {0} seams loaded, but SceneManager doen't think so.", scene);
    return false;
}

}  // namespace cq
