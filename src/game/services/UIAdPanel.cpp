/*
 * Plays one advertisement at a time on a full-screen panel and reports its end through the
 * callback carried in AdShowing. Open finds the panel and hands the showing to Play, LocalUpdate
 * then advances the clock, and Refresh derives the countdown, the close button and the reward
 * objects from it. A showing ends in CloseAd or in Release, and _playing keeps the two from both
 * reporting.
 */
#include "game/services/UIAdPanel.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/scene/FieldReader.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/ui/PanelFields.h"
#include "game/services/ShowPanel.h"

namespace cq {

bool UIAdPanel::Open(AdShowing showing) {
    UIAdPanel* ad = ShowPanel<UIAdPanel>(kPanelName);
    if (!ad) return false;
    ad->Play(std::move(showing));
    return true;
}

void UIAdPanel::ReadFields(eng::FieldReader& reader) {
    UIPanel::ReadFields(reader);
    ReadObjectRefs(reader, "_creatives", _creatives);
    reader.Ref("_countdown", _countdown);
    reader.RefObject("_close", _close);
    reader.RefObject("_rewardHint", _rewardHint);
    reader.RefObject("_rewardDone", _rewardDone);
}

void UIAdPanel::Init(ElementPool* pool) {
    UIPanel::Init(pool);
    // After the panel's own: the back key reaches this one first and is kept from closing the panel early.
    ListenForEscape<&UIAdPanel::OnAdEscape>(this, true, _adEscapeListener);
}

void UIAdPanel::Release() {
    ListenForEscape<&UIAdPanel::OnAdEscape>(this, false, _adEscapeListener);
    // Taken down from outside (a scene change) while playing: the advertisement was not watched.
    if (_playing) {
        // Cleared before the callback runs, so the showing no longer counts as playing while its
        // owner reacts.
        _playing = false;
        if (_showing.finished) _showing.finished(Watched());
    }
    UIPanel::Release();
}

bool UIAdPanel::AcceptsMessage(std::string_view message) const { return message == "CloseAd" || UIPanel::AcceptsMessage(message); }

void UIAdPanel::HandleMessage(std::string_view message, std::string_view argument) {
    if (message == "CloseAd" || message == "Close") CloseAd();
    else UIPanel::HandleMessage(message, argument);
}

void UIAdPanel::Play(AdShowing showing) {
    _showing = std::move(showing);
    _elapsed = 0;
    _playing = true;
    // The creative number wraps around the list: with three objects, number 4 shows index 1.
    for (std::size_t i = 0; i < _creatives.size(); ++i)
        if (_creatives[i]) _creatives[i]->SetActive(static_cast<int>(i) == _showing.creative % static_cast<int>(_creatives.size()));
    Refresh();
}

void UIAdPanel::LocalUpdate(float deltaTime) {
    UIPanel::LocalUpdate(deltaTime);
    if (!_playing) return;
    _elapsed += deltaTime;
    Refresh();
}

void UIAdPanel::Refresh() {
    const bool rewarded = _showing.rewarded;
    if (_countdown) {
        // Rounding up keeps the last partial second visible: 2.1 seconds left reads 3, and 0.1
        // reads 1. The check mark therefore appears exactly when Watched() turns true.
        const int left = static_cast<int>(std::ceil(std::max(0.0f, _showing.seconds - _elapsed)));
        _countdown->text = left > 0 ? std::to_string(left) : "\u2714";
    }
    if (_close) _close->SetActive(CanClose());
    if (_rewardHint) _rewardHint->SetActive(rewarded && !Watched());
    if (_rewardDone) _rewardDone->SetActive(rewarded && Watched());
}

void UIAdPanel::CloseAd() {
    if (!_playing || !CanClose()) return;
    _playing = false;
    // The callback is taken out and _playing cleared before Close, so a Release that follows from
    // closing has nothing left to report. It runs last, from a local copy, so it may start another
    // showing through Play without being overwritten.
    auto finished = std::move(_showing.finished);
    _showing.finished = nullptr;
    const bool watched = Watched();
    Close();
    if (finished) finished(watched);
}

bool UIAdPanel::OnAdEscape(const EventArgs&) {
    // A hidden panel leaves the key to others. A visible one claims it even when CloseAd refuses
    // because the ad cannot be skipped yet.
    if (!Object()->ActiveInHierarchy()) return false;
    CloseAd();
    return true;
}

}  // namespace cq
