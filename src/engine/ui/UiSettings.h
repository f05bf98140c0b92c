// The player's interface settings that every widget honours: the interface scale (85 % to 130 % of the
// size that fits the screen) and reduced motion (animations become short cross-fades).
#pragma once

namespace eng {

class UiSettings final {
public:
    static constexpr float kMinScale = 0.85f;
    static constexpr float kMaxScale = 1.30f;

    static float Scale();
    // Clamped to kMinScale..kMaxScale; a value that is not a number leaves the scale at 1.
    static void SetScale(float scale);
    static bool ReduceMotion();
    static void SetReduceMotion(bool reduce);
};

}  // namespace eng
