/*
 * Runs one ad service for the scene and passes play requests to it. Init makes the service,
 * registers the three placements and starts the preload; LocalUpdate then drives it each frame
 * until Release destroys it. The reward callback is static, so it can be set before the object
 * exists.
 */
#include "game/services/IMBAD.h"

#include <utility>

#include "game/frame/GameSettings.h"
#include "game/frame/Log.h"
#include "game/services/LocalAdService.h"
#include "game/services/UIAdPanel.h"

namespace cq {

IMBAD* IMBAD::_instance = nullptr;

void IMBAD::SetRewardSuccess(AdService::Callback onReward) {
    _onReward = std::move(onReward);
    if (_instance && _instance->_service) _instance->_service->SetRewardCallback(_onReward);
}

void IMBAD::Init(ElementPool* pool) {
    BehaviourEx::Init(pool);
    // The extra object returns before it makes a service, so its CanShow answers false and its
    // LocalUpdate does nothing.
    if (_instance && _instance != this) {
        Log::Error("a second ad object is ignored");
        return;
    }
    _instance = this;
    appid = GameSettings::Get(GameSettings::kAdAppId);
    die_id = GameSettings::Get(GameSettings::kAdDieId);
    gamescene_id = GameSettings::Get(GameSettings::kAdGameSceneId);
    speedup_id = GameSettings::Get(GameSettings::kAdSpeedupId);
    _service = _maker ? _maker() : std::make_unique<LocalAdService>(LocalAdSettings::FromGameSettings(), UIAdPanel::Open);
    _service->Initialize(appid, [](const std::string& message) { Log::Info("ads initialised: {0}", message); });
    // Placements go in before Preload, since the local service starts loads just for those it
    // already knows.
    _service->AddPlacement(die_id, false);
    _service->AddPlacement(gamescene_id, true);
    _service->AddPlacement(speedup_id, true);
    _service->SetRewardCallback(_onReward);
    _service->SetFailureCallback([](const std::string& message) { Log::Info("ad not watched: {0}", message); });
    _service->Preload([this](const std::string&) { successPreload = true; },
                      [](const std::string& message) { Log::Info("ad preload failed: {0}", message); });
}

void IMBAD::Release() {
    // Releasing an ignored second object must leave the running one registered.
    if (_instance == this) _instance = nullptr;
    _service.reset();
    BehaviourEx::Release();
}

void IMBAD::LocalUpdate(float deltaTime) {
    if (_service) _service->Update(deltaTime);
}

void IMBAD::PlayAds(const std::string& sceneid) {
    if (CanShow(sceneid)) _service->Show(sceneid);
    else Log::Info("Scene " + sceneid + " could not to show");
}

}  // namespace cq
