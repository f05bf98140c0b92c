#include "engine/platform/DesktopOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <vector>

extern char** environ;

namespace eng {

bool DesktopOpener::Open(const std::string& absolutePath, std::string& error) {
    // An absolute path cannot be read as one of the opener's options.
    if (absolutePath.empty() || absolutePath[0] != '/') {
        error = "not an absolute path";
        return false;
    }
    std::string program = "xdg-open";
    std::string target = absolutePath;
    std::vector<char*> argv{program.data(), target.data(), nullptr};
    pid_t child = 0;
    const int rc = posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (rc != 0) {
        error = std::string("xdg-open cannot be started: ") + std::strerror(rc);
        return false;
    }
    // The opener forks its viewer and ends quickly; reap it without holding up the frame.
    waitpid(child, nullptr, WNOHANG);
    return true;
}

}  // namespace eng
