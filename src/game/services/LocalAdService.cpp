/*
 * Simulates an ad network with timers and a screen function. Initialize and AddPlacement come
 * first, then Preload starts the loads and Update counts them down. Show hands a loaded
 * advertisement to the screen, and the panel's answer returns through Finished, which picks the
 * reward or failure callback. One showing flag covers all placements.
 */
#include "game/services/LocalAdService.h"

#include <utility>

#include "game/frame/GameSettings.h"
#include "game/frame/Log.h"

namespace cq {

LocalAdSettings LocalAdSettings::FromGameSettings() {
    // The struct's defaults serve as the fallback for each setting.
    LocalAdSettings s;
    s.fillRate = GameSettings::GetNumber(GameSettings::kAdFillRate, s.fillRate);
    s.loadSeconds = static_cast<float>(GameSettings::GetNumber(GameSettings::kAdLoadSeconds, s.loadSeconds));
    s.adSeconds = static_cast<float>(GameSettings::GetNumber(GameSettings::kAdSeconds, s.adSeconds));
    s.skipSeconds = static_cast<float>(GameSettings::GetNumber(GameSettings::kAdSkipSeconds, s.skipSeconds));
    return s;
}

LocalAdService::LocalAdService(LocalAdSettings settings, Screen screen) : _settings(settings), _screen(std::move(screen)) {}

void LocalAdService::Initialize(const std::string& appId, Callback onInitialized) {
    _initialized = !appId.empty();
    if (onInitialized) onInitialized(_initialized ? "local ads ready for " + appId : "local ads: no application id");
}

void LocalAdService::AddPlacement(const std::string& placement, bool rewarded) {
    // Adding a known placement again changes only its rewarded flag and keeps its load state.
    if (placement.empty()) return;
    _placements[placement].rewarded = rewarded;
}

void LocalAdService::Preload(Callback onPreloaded, Callback onPreloadFailed) {
    _onPreloaded = std::move(onPreloaded);
    _onPreloadFailed = std::move(onPreloadFailed);
    if (!_initialized) {
        if (_onPreloadFailed) _onPreloadFailed("not initialised");
        return;
    }
    _preloading = true;
    // Placements already loaded or loading are skipped, so a second Preload does not restart their
    // waits.
    for (auto& [id, p] : _placements)
        if (!p.loaded && !p.loading) {
            p.loading = true;
            p.wait = _settings.loadSeconds;
        }
}

bool LocalAdService::CanShow(const std::string& placement) const {
    auto it = _placements.find(placement);
    return !_showing && it != _placements.end() && it->second.loaded;
}

void LocalAdService::Show(const std::string& placement) {
    if (!CanShow(placement)) {
        if (_onFailure) _onFailure(placement + ": no advertisement ready");
        return;
    }
    Placement& p = _placements[placement];
    AdShowing showing;
    showing.placement = placement;
    showing.rewarded = p.rewarded;
    showing.creative = _nextCreative;
    showing.seconds = _settings.adSeconds;
    showing.skipSeconds = _settings.skipSeconds;
    // The weak pointer expires with the service, so a late answer from the panel never reaches a
    // destroyed object.
    std::weak_ptr<bool> alive = _alive;
    showing.finished = [this, alive, placement](bool watched) {
        if (alive.lock()) Finished(placement, watched);
    };
    // Nothing has changed yet at this point: if the screen refuses, the advertisement stays loaded
    // and the same creative is offered next time.
    if (!_screen || !_screen(std::move(showing))) {
        if (_onFailure) _onFailure(placement + ": no screen to show on");
        return;
    }
    _nextCreative = (_nextCreative + 1) % kCreatives;
    _showing = true;
    p.loaded = false;
    p.loading = true;
    p.wait = _settings.loadSeconds;
}

void LocalAdService::Finished(const std::string& placement, bool watched) {
    // Cleared before the callbacks, so a callback may start another show. An unrewarded
    // advertisement watched to the end calls neither of them.
    _showing = false;
    auto it = _placements.find(placement);
    const bool rewarded = it != _placements.end() && it->second.rewarded;
    if (watched && rewarded) {
        if (_onReward) _onReward(placement);
    } else if (!watched) {
        if (_onFailure) _onFailure(placement + ": closed before the end");
    }
}

bool LocalAdService::Fill() {
    // The credit is shared by all placements. At a rate of 0.5 the first load leaves 0.5 and
    // fails, the second reaches 1, fills and drops back to 0.
    _fillCredit += _settings.fillRate;
    // The small tolerance absorbs rounding: ten additions of 0.1 come to just under 1 and must
    // still fill.
    if (_fillCredit + 1e-9 < 1) return false;
    _fillCredit -= 1;
    return true;
}

void LocalAdService::Update(float deltaTime) {
    if (!_preloading) return;
    for (auto& [id, p] : _placements) {
        if (!p.loading) continue;
        p.wait -= deltaTime;
        if (p.wait > 0) continue;
        // After a miss the placement stays in loading and waits again, for at least some time even
        // when the load time is 0, so it does not retry every frame.
        if (Fill()) {
            p.loading = false;
            p.loaded = true;
            // Success is reported once, for the first placement that loads, while each miss is
            // reported.
            if (!_preloadReported) {
                _preloadReported = true;
                if (_onPreloaded) _onPreloaded(id);
            }
        } else {
            // No advertisement this time; the next load is tried after another load time.
            p.wait = _settings.loadSeconds > 0 ? _settings.loadSeconds : 1;
            if (_onPreloadFailed) _onPreloadFailed(id + ": no fill");
        }
    }
}

}  // namespace cq
