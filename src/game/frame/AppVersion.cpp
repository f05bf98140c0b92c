/*
 * Turns versions into text and back, and keeps one in the stored preferences: SetVersion writes
 * the form that LocalVersion later parses.
 */
#include "game/frame/AppVersion.h"

#include <charconv>

#include "engine/platform/Preferences.h"
#include "game/frame/Log.h"

namespace cq {

std::string VersionNumber::ToString() const {
    return std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(build);
}

// Strict about the whole text: "1.1.70" gives 1, 1 and 70, while "1.1" fails at the missing dot
// and "1.1.70b" at the leftover letter.
std::optional<VersionNumber> VersionNumber::Parse(std::string_view text) {
    int parts[3] = {0, 0, 0};
    const char* p = text.data();
    const char* end = text.data() + text.size();
    for (int i = 0; i < 3; ++i) {
        if (i > 0) {
            if (p == end || *p != '.') return std::nullopt;
            ++p;
        }
        // std::from_chars would take a minus sign, so a digit is required first.
        if (p == end || *p < '0' || *p > '9') return std::nullopt;
        auto [next, ec] = std::from_chars(p, end, parts[i], 10);
        // A component too large for an int ends here.
        if (ec != std::errc()) return std::nullopt;
        p = next;
    }
    if (p != end) return std::nullopt;
    return VersionNumber{parts[0], parts[1], parts[2]};
}

std::optional<VersionNumber> AppVersion::LocalVersion() {
    const std::string key(_playerPrefKey);
    if (!eng::Preferences::HasKey(key)) return std::nullopt;
    std::string text = eng::Preferences::GetString(key, "");
    auto version = VersionNumber::Parse(text);
    if (!version) Log::Warn("stored preference {0} holds \"{1}\", which is not a version", key, text);
    return version;
}

void AppVersion::SetVersion(const VersionNumber& version) {
    eng::Preferences::SetString(std::string(_playerPrefKey), version.ToString());
}

}  // namespace cq
