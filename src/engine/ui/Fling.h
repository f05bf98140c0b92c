// The glide of something dragged by hand: the speed it moved at, smoothed over the last frames of the
// drag, and after the release a glide that slows by a share per second until it stops. Under reduced
// motion there is no glide.
#pragma once

namespace eng {

class Fling final {
public:
    // Share of the speed kept after a second of gliding (a phone's usual feel).
    static constexpr float kDecelerationRate = 0.135f;

    void Begin(float position);
    void Track(float position, float dt);
    // How far to move in this frame of the glide; 0 once it has stopped.
    float Glide(float dt, float decelerationRate = kDecelerationRate);
    void Stop() { _velocity = 0; }
    // Units per second.
    float Velocity() const { return _velocity; }

private:
    float _velocity = 0;
    float _last = 0;
};

}  // namespace eng
