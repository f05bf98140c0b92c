// The home's wall-clock arithmetic: when the daily task list is renewed (03:00 local time), how long a
// timer has left when the device clock may have been moved, and the countdown text. Moments are on the
// save file's wall-clock scale (milliseconds, every day 86400 seconds).
#pragma once

#include <cstdint>
#include <string>

namespace cq::HomeClock {

constexpr std::int64_t kDayMs = 86400000;

// Today's 03:00 while the hour is below 3, else tomorrow's.
std::int64_t NextRenewal(std::int64_t now);
// Milliseconds left until `moment`, as the board counts it. A moment more than a day away can only come
// from a clock that was far ahead when the list was drawn; it counts as the next renewal after now, so a
// clock put back neither stops the renewal for years nor hands out a new list.
std::int64_t TimeLeft(std::int64_t moment, std::int64_t now);

// Seconds a timer of `duration` seconds has left when it ends `left` seconds from now. A clock set back
// makes the stored end lie further away than the whole duration; no timer ever waits longer than that.
std::int64_t Remaining(std::int64_t left, int duration);

// "hh:mm:ss" of whole seconds, two digits each (more for hours past 99).
std::string Text(std::int64_t seconds);

}  // namespace cq::HomeClock
