#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "app/Commands.h"

namespace cqapp {

bool ClockOffset(const std::string& text, long& seconds, std::string& error) {
    // A hundred years either way: beyond that no stored moment can be told apart from the bounds of
    // the calendar the save file keeps.
    constexpr long kMost = 100L * 366 * 86400;
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || !end || *end || errno != 0 || v < -kMost || v > kMost) {
        error = "--clock-offset takes whole seconds from -" + std::to_string(kMost) + " to " + std::to_string(kMost) +
                ", not '" + text + "'";
        return false;
    }
    seconds = v;
    return true;
}

bool ClockAt(const std::string& text, std::int64_t& milliseconds, std::string& error) {
    std::tm tm{};
    char tail = 0;
    const int read = std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &tm.tm_year, &tm.tm_mon, &tm.tm_mday,
                                 &tm.tm_hour, &tm.tm_min, &tm.tm_sec, &tail);
    const bool inRange = tm.tm_year >= 1971 && tm.tm_year <= 2999 && tm.tm_mon >= 1 && tm.tm_mon <= 12 &&
                         tm.tm_mday >= 1 && tm.tm_mday <= 31 && tm.tm_hour <= 23 && tm.tm_min <= 59 && tm.tm_sec <= 59;
    if (read != 6 || !inRange) {
        error = "--clock-at takes a local moment as \"YYYY-MM-DD HH:MM:SS\", not '" + text + "'";
        return false;
    }
    const int day = tm.tm_mday;
    tm.tm_year -= 1900;
    tm.tm_mon -= 1;
    tm.tm_isdst = -1;
    const std::time_t at = std::mktime(&tm);
    // mktime rolls 31 April over into May; a day the month does not have is a typing error.
    if (at == static_cast<std::time_t>(-1) || tm.tm_mday != day) {
        error = "--clock-at: '" + text + "' is not a day of the calendar";
        return false;
    }
    milliseconds = static_cast<std::int64_t>(at) * 1000;
    return true;
}

}  // namespace cqapp
