// The player's interface settings kept in the stored preferences: the interface scale in percent
// ("UiScale", 85..130, default 100) and reduced motion ("ReduceMotion", 0 or 1). Apply puts the stored
// values into UiSettings; the setters store and apply at once.
#pragma once

namespace eng {

class UiPreferences final {
public:
    static constexpr const char* kScaleKey = "UiScale";
    static constexpr const char* kReduceMotionKey = "ReduceMotion";
    static constexpr int kMinScalePercent = 85;
    static constexpr int kMaxScalePercent = 130;

    // Reads both settings; a stored scale outside the range is brought into it.
    static void Apply();
    static int ScalePercent();
    static void SetScalePercent(int percent);
    static bool ReduceMotion();
    static void SetReduceMotion(bool on);
};

}  // namespace eng
