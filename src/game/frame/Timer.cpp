#include "game/frame/Timer.h"

namespace cq {

void Timer::Reset(float delay, Callback callback) {
    _delay = delay;
    _timer = 0.0f;
    _callback = std::move(callback);
    _triggered = false;
}

void Timer::Reset(Callback callback) {
    _timer = 0.0f;
    _callback = std::move(callback);
    _triggered = false;
}

void Timer::Reset() {
    _timer = 0.0f;
    _triggered = false;
}

float Timer::Progress() const {
    if (_delay <= 0.0f) return _triggered ? 1.0f : 0.0f;
    return _timer / _delay;
}

void Timer::Update(float deltaTime) {
    if (_triggered) return;
    _timer += deltaTime;
    if (_timer >= _delay) {
        _timer = _delay;
        Trigger();
    }
}

void Timer::Trigger() {
    if (_callback) {
        // A callback may give its own timer a new callback; it must not be destroyed while it runs.
        Callback running = _callback;
        running();
    }
    _triggered = true;
}

}  // namespace cq
