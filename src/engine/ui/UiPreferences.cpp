/*
 * Keeps two settings in the stored preferences. Each setter writes its value, then Apply reads
 * both back into UiSettings.
 */
#include "engine/ui/UiPreferences.h"

#include <algorithm>

#include "engine/platform/Preferences.h"
#include "engine/ui/UiSettings.h"

namespace eng {

int UiPreferences::ScalePercent() {
    // Clamped on reading too, as the stored number may not come from SetScalePercent.
    return std::clamp(Preferences::GetInt(kScaleKey, 100), kMinScalePercent, kMaxScalePercent);
}

bool UiPreferences::ReduceMotion() { return Preferences::GetInt(kReduceMotionKey, 0) != 0; }

void UiPreferences::Apply() {
    // Percent becomes a factor: 115 gives 1.15.
    UiSettings::SetScale(ScalePercent() / 100.0f);
    UiSettings::SetReduceMotion(ReduceMotion());
}

void UiPreferences::SetScalePercent(int percent) {
    Preferences::SetInt(kScaleKey, std::clamp(percent, kMinScalePercent, kMaxScalePercent));
    Apply();
}

void UiPreferences::SetReduceMotion(bool on) {
    Preferences::SetInt(kReduceMotionKey, on ? 1 : 0);
    Apply();
}

}  // namespace eng
