/*
 * Answers questions about the host from the system's own sources: uname, the locale variables and
 * the machine id file. Nothing is cached, and a source that yields nothing gives a fixed fallback
 * text.
 */
#include "engine/platform/Device.h"

#include <sys/utsname.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>

namespace eng {

std::string Device::Model() {
    utsname u{};
    if (uname(&u) != 0) return "desktop";
    return std::string("desktop ") + u.machine;
}

std::string Device::OperatingSystem() {
    utsname u{};
    if (uname(&u) != 0) return "unknown";
    return std::string(u.sysname) + " " + u.release;
}

std::string Device::SystemLanguage() {
    // LANGUAGE is a list of preferences ("zh_TW:zh"); its first entry wins.
    for (const char* var : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        // An unset variable, an empty one or a list with an empty first entry passes the choice to
        // the next variable.
        if (!v || !*v || *v == ':') continue;
        std::string s(v);
        s = s.substr(0, s.find(':'));
        // Cuts the encoding and modifier: "en_US.UTF-8" becomes "en_US", and "C.UTF-8" becomes
        // "C", which counts as English below.
        s = s.substr(0, s.find_first_of(".@"));
        if (s == "C" || s == "POSIX") return "en";
        return s;
    }
    return "en";
}

bool Device::IsDebugBuild() {
#ifdef NDEBUG
    return false;
#else
    return true;
#endif
}

std::string Device::UniqueIdentifier() {
    std::string id;
    std::ifstream in("/etc/machine-id");
    std::getline(in, id);
    // Machines without a readable id all share the identifier made from this fallback.
    if (id.empty()) id = "unknown-device";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%016zx", std::hash<std::string>{}("cragmoor:" + id));
    return buf;
}

bool Device::SupportsTouchPressure() { return false; }

bool Device::IsNetworkReachable() { return true; }

}  // namespace eng
