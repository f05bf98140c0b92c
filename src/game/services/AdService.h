// The video-ad mediation service the game reaches through IMBAD: initialised with the application id,
// it preloads advertisements, tells whether one can be shown for a placement and shows it, and answers
// through callbacks that each receive a message. Rewarded placements report a reward once watched to
// the end; any show that ends without a view reports a failure.
#pragma once

#include <functional>
#include <string>

namespace cq {

class AdService {
public:
    using Callback = std::function<void(const std::string& message)>;

    virtual ~AdService() = default;
    virtual void Initialize(const std::string& appId, Callback onInitialized) = 0;
    virtual void AddPlacement(const std::string& placement, bool rewarded) = 0;
    // The first success is reported once any placement holds an advertisement; a failed load is reported
    // and tried again later by the service itself.
    virtual void Preload(Callback onPreloaded, Callback onPreloadFailed) = 0;
    virtual bool CanShow(const std::string& placement) const = 0;
    virtual void Show(const std::string& placement) = 0;
    virtual void SetRewardCallback(Callback onReward) = 0;
    virtual void SetFailureCallback(Callback onFailure) = 0;
    // The service's clock: its loads and its advertisements on screen advance with the game's frames.
    virtual void Update(float deltaTime) = 0;
};

}  // namespace cq
