/*
 * Begin, then Track on each frame of the drag, build up the speed that Glide spends after release.
 */
#include "engine/ui/Fling.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/UiSettings.h"

namespace eng {
namespace {
constexpr float kStopSpeed = 1;  // units per second
}  // namespace

void Fling::Begin(float position) {
    _velocity = 0;
    _last = position;
}

void Fling::Track(float position, float dt) {
    if (dt <= 0) return;
    const float speed = (position - _last) / dt;
    // Longer frames weigh more: 0.02 s moves the speed a fifth of the way, 0.1 s or more replaces
    // it.
    _velocity += (speed - _velocity) * std::min(1.0f, dt * 10);
    _last = position;
}

float Fling::Glide(float dt, float decelerationRate) {
    if (UiSettings::ReduceMotion() || std::fabs(_velocity) < kStopSpeed || dt <= 0) {
        _velocity = 0;
        return 0;
    }
    const float step = _velocity * dt;
    _velocity *= std::pow(decelerationRate, dt);
    return step;
}

}  // namespace eng
