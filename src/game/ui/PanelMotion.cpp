/*
 * Runs a panel's fade as a small state machine: Open resets it, Close arms one callback and a
 * state listener, and Finish disarms both before the callback runs.
 */
#include "game/ui/PanelMotion.h"

#include <string>
#include <utility>

#include "engine/ui/Animator.h"

namespace cq {

namespace {
constexpr const char* kFadeIn = "fadein";
constexpr const char* kFadeOut = "fadeout";
}  // namespace

PanelMotion::~PanelMotion() { Stop(); }

void PanelMotion::Open() {
    Stop();
    _closedOnce = false;
    if (_animator && _animator->HasState(kFadeIn)) _animator->Play(kFadeIn);
}

void PanelMotion::Close(std::function<void()> closed) {
    if (_closed || _closedOnce) return;
    _closedOnce = true;
    _closed = std::move(closed);
    if (!_animator || !_animator->HasState(kFadeOut)) return Finish();
    _listener = _animator->AddStateEndListener([this](const std::string& state) {
        if (state == kFadeOut) Finish();
    });
    _animator->Play(kFadeOut);
}

void PanelMotion::Stop() {
    if (_listener && _animator) _animator->RemoveStateEndListener(_listener);
    _listener = 0;
    _closed = nullptr;
}

void PanelMotion::Finish() {
    // The callback is taken out first because Stop clears _closed, and it runs last because it may
    // destroy the panel that owns this object.
    auto closed = std::move(_closed);
    Stop();
    if (closed) closed();
}

}  // namespace cq
