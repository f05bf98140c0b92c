// The ad back end of the desktop and browser builds: advertisements for the game's own features, shown
// as a full-screen panel of the game with a countdown and a close button. Loads bring an advertisement at
// the settings' fill rate (spread evenly, so 0.5 fills every second load) after the load time; a placement's
// advertisement is used up by its show and the next is loaded after it. A rewarded advertisement rewards
// once its countdown has run out; closing it earlier (allowed after the skip time) forfeits the reward.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "game/services/AdService.h"

namespace cq {

struct LocalAdSettings {
    double fillRate = 1;
    float loadSeconds = 2;
    float adSeconds = 15;
    float skipSeconds = 5;

    // From the game's settings.
    static LocalAdSettings FromGameSettings();
};

// One advertisement on screen, as the panel shows it; `finished` is told whether it was watched whole.
struct AdShowing {
    std::string placement;
    bool rewarded = false;
    int creative = 0;
    float seconds = 0;
    float skipSeconds = 0;
    std::function<void(bool watched)> finished;
};

class LocalAdService final : public AdService {
public:
    // Opens the advertisement on screen; false when there is no screen to show it on.
    using Screen = std::function<bool(AdShowing showing)>;

    explicit LocalAdService(LocalAdSettings settings, Screen screen);

    void Initialize(const std::string& appId, Callback onInitialized) override;
    void AddPlacement(const std::string& placement, bool rewarded) override;
    void Preload(Callback onPreloaded, Callback onPreloadFailed) override;
    bool CanShow(const std::string& placement) const override;
    void Show(const std::string& placement) override;
    void SetRewardCallback(Callback onReward) override { _onReward = std::move(onReward); }
    void SetFailureCallback(Callback onFailure) override { _onFailure = std::move(onFailure); }
    void Update(float deltaTime) override;

    bool Showing() const { return _showing; }
    static constexpr int kCreatives = 3;

private:
    struct Placement {
        bool rewarded = false;
        bool loaded = false;
        bool loading = false;
        float wait = 0;
    };
    bool Fill();
    void Finished(const std::string& placement, bool watched);

    LocalAdSettings _settings;
    Screen _screen;
    bool _initialized = false;
    bool _preloading = false;
    bool _preloadReported = false;
    double _fillCredit = 0;
    int _nextCreative = 0;
    bool _showing = false;
    std::map<std::string, Placement> _placements;
    Callback _onPreloaded, _onPreloadFailed, _onReward, _onFailure;
    // A show's answer can come after the service is gone (the panel outlives it); it checks this first.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace cq
