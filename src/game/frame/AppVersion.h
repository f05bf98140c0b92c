// The program's version, its integer form (which save files and the archive cache store and compare),
// and the version the previous run on this device recorded in the stored preferences.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace cq {

struct VersionNumber {
    int major = 0;
    int minor = 0;
    int build = 0;

    bool operator==(const VersionNumber& other) const {
        return major == other.major && minor == other.minor && build == other.build;
    }
    bool operator!=(const VersionNumber& other) const { return !(*this == other); }

    // "major.minor.build".
    std::string ToString() const;
    // Three decimal components separated by "."; none for anything else.
    static std::optional<VersionNumber> Parse(std::string_view text);
};

class AppVersion final {
public:
    static constexpr int _major = 1;
    static constexpr int _minor = 1;
    static constexpr int _build = 70;
    static constexpr std::string_view _playerPrefKey = "AppVersion";

    static VersionNumber Version() { return {_major, _minor, _build}; }
    // The version stored under "AppVersion"; none when nothing (or nothing readable) is stored.
    static std::optional<VersionNumber> LocalVersion();
    static int ToInt(const VersionNumber& version) {
        return version.major * 100000 + version.minor * 1000 + version.build;
    }
    static void SetVersion(const VersionNumber& version);
};

}  // namespace cq
