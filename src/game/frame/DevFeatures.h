// Whether the development features (the frame-rate display, the cheat panel) are offered: on in a debug
// build, and in any build when the player asked for them (`cragmoor play --dev`).
#pragma once

namespace cq {

bool DevFeatures();
// Turns the development features on or off for this session (nothing is stored).
void SetDevFeatures(bool on);

}  // namespace cq
