/*
 * Holds the current interface scale and motion setting in variables shared by the whole process.
 */
#include "engine/ui/UiSettings.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

float g_scale = 1;
bool g_reduceMotion = false;

}  // namespace

float UiSettings::Scale() { return g_scale; }

// NaN is tested first because std::clamp would let it through.
void UiSettings::SetScale(float scale) { g_scale = std::isnan(scale) ? 1.0f : std::clamp(scale, kMinScale, kMaxScale); }

bool UiSettings::ReduceMotion() { return g_reduceMotion; }

void UiSettings::SetReduceMotion(bool reduce) { g_reduceMotion = reduce; }

}  // namespace eng
