// The scene object that speaks to the video-ad service: it starts the service with the application id,
// preloads advertisements and shows them by placement. Ids come from the game's settings; the service is
// the local back end unless a test or a platform build installs another.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "game/frame/BehaviourEx.h"
#include "game/services/AdService.h"

namespace cq {

class IMBAD final : public BehaviourEx {
public:
    using ServiceMaker = std::function<std::unique_ptr<AdService>()>;

    static IMBAD* _instance;

    bool successPreload = false;
    std::string appid;
    std::string die_id;
    std::string gamescene_id;
    std::string speedup_id;

    void Init(ElementPool* pool) override;
    void Release() override;
    void LocalUpdate(float deltaTime) override;

    void PlayAds(const std::string& sceneid);
    bool CanShow(const std::string& sceneid) const { return _service && _service->CanShow(sceneid); }
    AdService* Service() const { return _service.get(); }

    // The reward answer the video-ad controller installs; it reaches the service whenever one runs.
    static void SetRewardSuccess(AdService::Callback onReward);
    static void SetServiceMaker(ServiceMaker maker) { _maker = std::move(maker); }

private:
    std::unique_ptr<AdService> _service;
    static inline AdService::Callback _onReward;
    static inline ServiceMaker _maker;
};

}  // namespace cq
