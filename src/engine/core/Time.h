// The frame clock: the frame's delta time (scaled and unscaled), time since start, the frame count and
// the target frame rate. The frame loop advances it; everything else reads it.
#pragma once

namespace eng {

class Time final {
public:
    static float DeltaTime() { return _deltaTime; }
    static float UnscaledDeltaTime() { return _unscaledDeltaTime; }
    static double TimeSinceStart() { return _time; }
    static double UnscaledTime() { return _unscaledTime; }
    static int FrameCount() { return _frameCount; }
    static float TimeScale() { return _timeScale; }
    static void SetTimeScale(float s) { _timeScale = s; }
    static int TargetFrameRate() { return _targetFrameRate; }
    static void SetTargetFrameRate(int fps) { _targetFrameRate = fps; }

    // Called by the frame loop at the start of each frame.
    static void Advance(float unscaledDelta);
    // Back to frame 0 (a fresh engine, a test).
    static void Reset();

private:
    static inline float _deltaTime = 0;
    static inline float _unscaledDeltaTime = 0;
    static inline double _time = 0;
    static inline double _unscaledTime = 0;
    static inline int _frameCount = 0;
    static inline float _timeScale = 1;
    static inline int _targetFrameRate = 60;
};

}  // namespace eng
