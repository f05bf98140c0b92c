/*
 * Works only on the moments and durations passed in and never reads the clock itself.
 */
#include "game/home/HomeClock.h"

#include <algorithm>
#include <cstdio>

#include "game/frame/GameConstant.h"

namespace cq::HomeClock {

namespace {
// Integer division truncates toward zero; this rounds down, so a negative moment still falls in
// its own day: -1 over kDayMs gives -1, not 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
}  // namespace

std::int64_t NextRenewal(std::int64_t now) {
    const std::int64_t midnight = FloorDiv(now, kDayMs) * kDayMs;
    const std::int64_t renewal = midnight + static_cast<std::int64_t>(GameConstant::refreshTime) * 3600000;
    // The comparison is strict: at the renewal moment itself the answer is already the next day's.
    return now - midnight < static_cast<std::int64_t>(GameConstant::refreshTime) * 3600000 ? renewal : renewal + kDayMs;
}

std::int64_t TimeLeft(std::int64_t moment, std::int64_t now) {
    const std::int64_t left = moment - now;
    return left > kDayMs ? NextRenewal(now) - now : left;
}

std::int64_t Remaining(std::int64_t left, int duration) {
    // The inner max keeps the bounds in order, which std::clamp requires, when the duration is
    // negative.
    return std::clamp<std::int64_t>(left, 0, std::max(0, duration));
}

std::string Text(std::int64_t seconds) {
    seconds = std::max<std::int64_t>(0, seconds);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    return buf;
}

}  // namespace cq::HomeClock
