#include <cerrno>
#include <cstdlib>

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

}  // namespace cqapp
