// Facts about the device the game runs on.
#pragma once

#include <string>

namespace eng {

class Device final {
public:
    static std::string Model();
    static std::string OperatingSystem();
    // The system language as a POSIX locale name ("en_US", "zh_CN", "zh_TW", "fr_FR"); "en" when unset.
    static std::string SystemLanguage();
    static bool IsDebugBuild();
    // A stable identifier of this machine (a hash of the machine id), for file names, never for tracking.
    static std::string UniqueIdentifier();
    static bool SupportsTouchPressure();
    static bool IsNetworkReachable();
};

}  // namespace eng
