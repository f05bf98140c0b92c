/*
 * Accumulates scaled and unscaled time from one delta per frame.
 */
#include "engine/core/Time.h"

namespace eng {

void Time::Advance(float unscaledDelta) {
    _unscaledDeltaTime = unscaledDelta;
    // At scale 0.5, a 0.02 delta advances _time by 0.01.
    _deltaTime = unscaledDelta * _timeScale;
    _unscaledTime += unscaledDelta;
    _time += _deltaTime;
    ++_frameCount;
}

void Time::Reset() {
    _deltaTime = _unscaledDeltaTime = 0;
    _time = _unscaledTime = 0;
    _frameCount = 0;
    _timeScale = 1;
    _targetFrameRate = 60;
}

}  // namespace eng
