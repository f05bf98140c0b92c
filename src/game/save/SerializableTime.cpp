/*
 * Converts between a stored moment (year, one-based day of the year, milliseconds into the day)
 * and a count of milliseconds since 1970-01-01 on the local wall clock. Offsets and differences
 * are worked out on that count, then split back into the stored fields. No time zone is applied,
 * so a clock change shifts the distance to a stored moment.
 */
#include "game/save/SerializableTime.h"

#include <algorithm>

#include "engine/platform/Clock.h"

namespace cq {

namespace {

constexpr std::int64_t kDayMs = 86400000;

// Days from 1970-01-01 to year-month-day in the proleptic Gregorian calendar.
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
    // January and February count as months of the previous year, which puts the leap day at the
    // year's end. 1970-01-01 becomes year 1969, day 306 from 1 March, and the result is 0.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// Rounds down where plain division rounds towards zero: -1 ms falls on day -1, at 86399999 ms into
// it.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// The year holding day `days` since 1970-01-01.
std::int64_t YearOfDay(std::int64_t days) {
    std::int64_t z = days + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const std::int64_t m = mp + (mp < 10 ? 3 : -9);
    return yoe + era * 400 + (m <= 2);
}

}  // namespace

std::int64_t SerializableTime::ToWallClock() const {
    // A save file may hold any numbers; beyond these bounds no real moment lies, and the arithmetic
    // below would overflow.
    const std::int64_t y = std::clamp<std::int64_t>(year, 1, 9999);
    // Day 366 of a common year passes and gives 1 January of the next.
    const std::int64_t d = std::clamp<std::int64_t>(day, 1, 366);
    const std::int64_t ms = std::clamp<std::int64_t>(milliseconds, 0, kDayMs - 1);
    return (DaysFromCivil(y, 1, 1) + (d - 1)) * kDayMs + ms;
}

SerializableTime SerializableTime::FromWallClock(std::int64_t ms) {
    std::int64_t days = FloorDiv(ms, kDayMs);
    std::int64_t inDay = ms - days * kDayMs;
    std::int64_t y = YearOfDay(days);
    SerializableTime t;
    t.year = static_cast<int>(y);
    t.day = static_cast<int>(days - DaysFromCivil(y, 1, 1) + 1);
    // Drops the part below a second: 1999 is stored as 1000.
    t.milliseconds = static_cast<int>(inDay / 1000 * 1000);
    return t;
}

std::int64_t SerializableTime::WallClockNow() {
    eng::LocalTime now = eng::Clock::Now();
    return DaysFromCivil(now.year, now.month, now.day) * kDayMs + now.hour * 3600000LL + now.minute * 60000LL +
           now.second * 1000LL + now.millisecond;
}

std::shared_ptr<SerializableTime> SerializableTime::Now() {
    return std::make_shared<SerializableTime>(FromWallClock(WallClockNow()));
}

std::shared_ptr<SerializableTime> SerializableTime::FromNow(int seconds) {
    return std::make_shared<SerializableTime>(FromWallClock(WallClockNow() / 1000 * 1000 + seconds * 1000LL));
}

// Negative once the moment has passed; the fraction is cut towards zero, so 9600 ms ahead gives 9
// and 400 ms ago gives 0.
std::int64_t SerializableTime::SecondsFromNow() const { return (ToWallClock() - WallClockNow()) / 1000; }

}  // namespace cq
