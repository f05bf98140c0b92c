/*
 * Passes requests for videos on to the ad back end and hands each reward back to those waiting.
 * The constructor hooks this object into IMBAD's static reward slot and the destructor empties the
 * slot, so the captured pointer does not outlive the object.
 */
#include "game/services/VideoAdController.h"

#include <utility>

#include "game/frame/Log.h"
#include "game/services/IMBAD.h"

namespace cq {

VideoAdController::VideoAdController(std::string publisherId) : _publisherId(std::move(publisherId)) {
    if (_publisherId.empty()) Log::Info("video ads without a publisher id: the local ad back end serves them");
    IMBAD::SetRewardSuccess([this](const std::string& ret) { OnAdRewardSuccess(ret); });
}

VideoAdController::~VideoAdController() { IMBAD::SetRewardSuccess(nullptr); }

bool VideoAdController::PlayIncentivizedAd(std::function<void(bool)> callback) {
    IMBAD* ads = IMBAD::_instance;
    // False means that nothing was queued or played, so the callback will not run.
    if (!ads || !ads->successPreload) return false;
    // Read before the move below, because a moved-from function no longer tells whether one was
    // given.
    const bool given = static_cast<bool>(callback);
    if (given) _incentivizedVideoCallback.push_back(std::move(callback));
    ads->PlayAds(given ? ads->speedup_id : ads->gamescene_id);
    return true;
}

void VideoAdController::PlayInterstitialAd() {
    IMBAD* ads = IMBAD::_instance;
    if (ads && ads->successPreload) ads->PlayAds(ads->die_id);
}

void VideoAdController::OnAdRewardSuccess(const std::string&) {
    Log::Info("completed : {0}", true);
    if (_incentivizedVideoCallback.empty()) return;
    // Taken out first: a callback may start another video.
    std::vector<std::function<void(bool)>> pending = std::move(_incentivizedVideoCallback);
    _incentivizedVideoCallback.clear();
    for (auto& callback : pending) callback(true);
}

}  // namespace cq
