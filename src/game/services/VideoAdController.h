// The game's one way to video advertisements: rewarded ones for the speed-up dialog and the dungeon's
// content action, and the full-screen one between runs. Reward callbacks wait until a reward comes from
// any rewarded placement; then all of them run with true.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/frame/ServiceControls.h"

namespace cq {

class VideoAdController final : public VideoAdPlayer {
public:
    explicit VideoAdController(std::string publisherId);
    ~VideoAdController() override;

    bool PlayIncentivizedAd(std::function<void(bool)> callback) override;
    void PlayInterstitialAd() override;
    void OnAdRewardSuccess(const std::string& ret);

    std::size_t PendingRewards() const { return _incentivizedVideoCallback.size(); }

private:
    std::string _publisherId;
    std::vector<std::function<void(bool)>> _incentivizedVideoCallback;
};

}  // namespace cq
