// Whether the development features (the frame-rate display, the cheat panel) are offered: on in a
// development build (CMake option CQ_DEV_BUILD), and in any build when asked for (`cragmoor play --dev`).
#pragma once

namespace cq {

bool DevFeatures();
// Turns the development features on or off for this session (nothing is stored).
void SetDevFeatures(bool on);

}  // namespace cq
