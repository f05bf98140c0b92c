#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/Fling.h"
#include "engine/ui/UiSettings.h"

namespace {

constexpr float kFrame = 1.0f / 30;

// A flick dragged at a steady 300 units a second for half a second.
eng::Fling Flicked() {
    eng::Fling fling;
    float position = 0;
    fling.Begin(position);
    for (int i = 0; i < 15; ++i) fling.Track(position += 300 * kFrame, kFrame);
    return fling;
}

TEST(Fling, AFlickGlidesOnInItsDirectionAndSlowsToAStop) {
    eng::Fling fling = Flicked();
    const float released = fling.Velocity();
    EXPECT_NEAR(released, 300, 5);
    float travelled = 0, last = 1e9f;
    int frames = 0;
    for (float step; (step = fling.Glide(kFrame)) != 0; ++frames) {
        EXPECT_GT(step, 0);
        EXPECT_LT(step, last);
        last = step;
        travelled += step;
    }
    // A glide losing 86.5 % of its speed a second comes to rest v / ln(1 / 0.135) further on.
    EXPECT_NEAR(travelled, released / std::log(1 / eng::Fling::kDecelerationRate), 0.05f * released);
    EXPECT_EQ(fling.Velocity(), 0);
    EXPECT_GT(frames, 30);
    EXPECT_LT(frames, 200);
}

TEST(Fling, AHeldStillPointerOrReducedMotionLeavesNoGlide) {
    eng::Fling held;
    held.Begin(50);
    for (int i = 0; i < 10; ++i) held.Track(50, kFrame);
    EXPECT_EQ(held.Glide(kFrame), 0);

    eng::UiSettings::SetReduceMotion(true);
    eng::Fling fling = Flicked();
    EXPECT_EQ(fling.Glide(kFrame), 0);
    eng::UiSettings::SetReduceMotion(false);
}

}  // namespace
