// The scene stack of the game's changing scenes (home, a dungeon per world, the game scene): a switch
// pops the top scene, pushes the new one and reports when it is ready; one switch at a time.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/task/Task.h"
#include "game/frame/SceneLoader.h"
#include "game/frame/SceneSingleton.h"

namespace cq {

class SceneStackManager final : public SceneSingleton<SceneStackManager, SceneLoader> {
public:
    // False, with the error logged, while another switch runs; the callback is then never called.
    bool SwitchScene(const std::string& sceneName, bool firstLoading, std::function<void()> callback);
    const std::optional<std::string>& CurrentLoadingScene() const { return _currentLoadingScene; }

private:
    eng::Task Switch(bool firstLoading, std::function<void()> callback);
    std::optional<std::string> _currentLoadingScene;
};

}  // namespace cq
