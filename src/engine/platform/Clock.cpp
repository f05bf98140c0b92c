/*
 * Tells the time from one of two sources: the system clock plus an offset, or a held value that
 * moves only through Fix and Advance. The choice and both numbers are globals, so a change made
 * anywhere is seen by the whole process. Calendar fields are worked out in the machine's local
 * time zone.
 */
#include "engine/platform/Clock.h"

#include <chrono>
#include <ctime>

namespace eng {
namespace {
bool g_fixed = false;
std::int64_t g_fixedMs = 0;
std::int64_t g_offsetMs = 0;
}  // namespace

std::int64_t Clock::NowMilliseconds() {
    if (g_fixed) return g_fixedMs;
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count() + g_offsetMs;
}

LocalTime Clock::FromMilliseconds(std::int64_t ms) {
    std::time_t secs = static_cast<std::time_t>(ms / 1000);
    std::tm tm{};
    localtime_r(&secs, &tm);
    LocalTime t;
    t.year = tm.tm_year + 1900;
    t.month = tm.tm_mon + 1;
    t.day = tm.tm_mday;
    t.hour = tm.tm_hour;
    t.minute = tm.tm_min;
    t.second = tm.tm_sec;
    t.millisecond = static_cast<int>(ms % 1000);
    t.dayOfYear = tm.tm_yday + 1;
    t.dayOfWeek = tm.tm_wday;
    return t;
}

LocalTime Clock::Now() { return FromMilliseconds(NowMilliseconds()); }

void Clock::Fix(std::int64_t epochMilliseconds) {
    g_fixed = true;
    g_fixedMs = epochMilliseconds;
}

void Clock::Advance(std::int64_t milliseconds) {
    // Advancing a running clock first holds it at the present moment, offset included; it then
    // stands still until Release.
    if (!g_fixed) Fix(NowMilliseconds());
    g_fixedMs += milliseconds;
}

void Clock::Release() { g_fixed = false; }

void Clock::SetOffset(std::int64_t milliseconds) { g_offsetMs = milliseconds; }

}  // namespace eng
