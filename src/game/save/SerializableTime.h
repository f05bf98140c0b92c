// A local wall-clock moment at whole-second precision, as the save file stores it: year, day of the year
// and milliseconds since local midnight. Nothing records a time zone; arithmetic is on the wall clock.
#pragma once

#include <cstdint>
#include <memory>

namespace cq {

struct SerializableTime {
    int year = 0;
    int day = 0;           // 1 = 1 January
    int milliseconds = 0;  // since local midnight, whole seconds only

    SerializableTime() = default;
    SerializableTime(int y, int d, int ms) : year(y), day(d), milliseconds(ms) {}
    bool operator==(const SerializableTime&) const = default;

    // The moment on the wall-clock scale used by WallClockNow: milliseconds from 1 January 1970 00:00
    // local, counting every day as 86400 seconds.
    std::int64_t ToWallClock() const;
    // The moment `ms` on that scale, sub-second part dropped.
    static SerializableTime FromWallClock(std::int64_t ms);
    // Now, with its milliseconds (for time-left questions), and as a stored moment.
    static std::int64_t WallClockNow();
    static std::shared_ptr<SerializableTime> Now();
    // Now plus whole seconds.
    static std::shared_ptr<SerializableTime> FromNow(int seconds);
    // Whole seconds from now until this moment, cut toward zero; negative once it has passed.
    std::int64_t SecondsFromNow() const;
};

using TimePtr = std::shared_ptr<SerializableTime>;

}  // namespace cq
