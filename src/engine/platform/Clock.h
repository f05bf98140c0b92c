// The local wall clock. Tests fix it to a moment so that time stamps and daily renewals are repeatable.
#pragma once

#include <cstdint>

namespace eng {

struct LocalTime {
    int year = 0;
    int month = 0;  // 1 to 12
    int day = 0;    // 1 to 31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
    int dayOfYear = 0;  // 1 to 366
    int dayOfWeek = 0;  // 0 is Sunday
};

class Clock final {
public:
    static LocalTime Now();
    // Milliseconds since the Unix epoch, in local wall-clock terms.
    static std::int64_t NowMilliseconds();
    // Fixes the clock at a moment (milliseconds since the epoch, UTC-based); Release goes back to the
    // real clock.
    static void Fix(std::int64_t epochMilliseconds);
    static void Advance(std::int64_t milliseconds);
    static void Release();
    // Shifts the real clock by a fixed amount (a review session's "the player comes back tomorrow"); a
    // fixed clock is not shifted.
    static void SetOffset(std::int64_t milliseconds);
    static LocalTime FromMilliseconds(std::int64_t epochMilliseconds);
};

}  // namespace eng
