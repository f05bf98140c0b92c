// The first of the game's own objects: it shows the splash for a configured time, loads the game scenes
// one after another and removes its own scene once the splash time is over and the last scene is loaded.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/task/Task.h"
#include "game/frame/BehaviourEx.h"
#include "game/frame/Timer.h"

namespace cq {

class Startup final : public BehaviourEx {
public:
    void ReadFields(eng::FieldReader& reader) override;
    void LocalUpdate(float deltaTime) override;

    float SplashTime() const { return _splashTime; }
    const std::vector<std::string>& GameScenes() const { return _gameScenes; }

protected:
    void Start() override;

private:
    eng::Task LoadScenes();

    float _splashTime = 2.0f;
    std::vector<std::string> _gameScenes;
    float _sceneLoadDelayTime = 0.0f;
    std::optional<Timer> _StartLoadingScene;
    std::optional<Timer> _CheckSceneLoadingProgress;
    bool _unloading = false;
};

}  // namespace cq
