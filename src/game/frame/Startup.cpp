/*
 * Drives start-up with two timers advanced together each frame: one starts the loading task after
 * its delay, the other measures the splash time. The task adds the listed scenes in order, while
 * the update polls for the last of them.
 */
#include "game/frame/Startup.h"

#include "engine/scene/FieldReader.h"
#include "engine/scene/SceneManager.h"
#include "game/frame/GameManager.h"

namespace cq {

void Startup::ReadFields(eng::FieldReader& reader) {
    reader.Field("_splashTime", _splashTime);
    reader.Field("_gameScenes", _gameScenes);
    reader.Field("_sceneLoadDelayTime", _sceneLoadDelayTime);
    for (const auto& name : _gameScenes)
        if (!eng::SceneManager::HasScene(name)) reader.Fail("_gameScenes", "no scene named " + name);
}

void Startup::Start() {
    // A restart's old objects are gone by now: what they registered goes with them.
    GameManager::FinishRestart();
    _StartLoadingScene.emplace(_sceneLoadDelayTime, [this] { StartTask(LoadScenes()); });
    _CheckSceneLoadingProgress.emplace(_splashTime);
}

void Startup::LocalUpdate(float deltaTime) {
    // Both timers are made in Start; an update before that has nothing to advance.
    if (!_StartLoadingScene) return;
    _StartLoadingScene->Update(deltaTime);
    _CheckSceneLoadingProgress->Update(deltaTime);
    if (!_CheckSceneLoadingProgress->IsStop() || _unloading || _gameScenes.empty()) return;
    eng::Scene* last = eng::SceneManager::GetSceneByName(_gameScenes.back());
    if (last && last->IsLoaded()) {
        // Set before the request, so updates that still arrive during the asynchronous unload do
        // not ask again.
        _unloading = true;
        eng::SceneManager::UnloadSceneAsync("startup");
    }
}

eng::Task Startup::LoadScenes() {
    for (const std::string& name : _gameScenes) {
        co_await eng::Await(eng::SceneManager::LoadSceneAsync(name, eng::LoadSceneMode::Additive));
        // Each scene becomes active as it arrives, so the last one listed ends up active.
        eng::SceneManager::SetActiveScene(eng::SceneManager::GetSceneByName(name));
        co_await eng::Seconds(0.5f);
    }
}

}  // namespace cq
