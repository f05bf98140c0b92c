#include "engine/platform/DesktopOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <vector>

extern char** environ;

namespace eng {

namespace {

bool Spawn(const std::string& argument, std::string& error) {
    std::string program = "xdg-open";
    std::string target = argument;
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

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

bool DesktopOpener::Open(const std::string& absolutePath, std::string& error) {
    // An absolute path cannot be read as one of the opener's options.
    if (absolutePath.empty() || absolutePath[0] != '/') {
        error = "not an absolute path";
        return false;
    }
    return Spawn(absolutePath, error);
}

bool DesktopOpener::OpenLink(const std::string& link, std::string& error) {
    // A known scheme first: the link can then be neither an option nor a local program.
    if (!StartsWith(link, "https://") && !StartsWith(link, "http://") && !StartsWith(link, "mailto:")) {
        error = "not an https, http or mailto link: " + link;
        return false;
    }
    for (char c : link)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) {
            error = "the link holds a blank or a control character: " + link;
            return false;
        }
    return Spawn(link, error);
}

}  // namespace eng
