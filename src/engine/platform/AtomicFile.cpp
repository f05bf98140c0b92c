/*
 * Replaces whole files so that a reader sees either the old content or the new. The bytes go to a
 * temporary beside the target, are flushed, and are then renamed over it; the temporary's name
 * carries the process id, by which leftovers of ended processes are found and removed before each
 * write. A process-wide hook hears of each successful replacement or set-aside.
 */
#include "engine/platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace eng {

namespace {

constexpr const char* kTempMark = ".tmp-";
std::function<void(const std::string&)> g_onReplaced;

}  // namespace

int AtomicFile::RemoveStale(const std::string& path) {
    namespace fs = std::filesystem;
    const fs::path target(path);
    const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const std::string prefix = target.filename().string() + kTempMark;
    const auto now = fs::file_time_type::clock::now();
    int removed = 0;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string digits = name.substr(prefix.size());
        // Nine digits at most keep std::stol within even a 32-bit long, and names with anything
        // but digits after the mark are left alone.
        if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) continue;
        const long pid = std::stol(digits);
        if (pid == ::getpid()) continue;
        std::error_code timeError;
        const auto age = now - fs::last_write_time(it->path(), timeError);
        // Signal 0 delivers nothing and only tests whether the process exists; EPERM means it does
        // but belongs to another user.
        const bool running = pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
        // Process ids are reused, so a live id protects a temporary for its first hour only.
        if (running && !timeError && age < std::chrono::hours(1)) continue;
        std::error_code removeError;
        if (fs::remove(it->path(), removeError)) ++removed;
    }
    return removed;
}

bool AtomicFile::Write(const std::string& path, std::string_view bytes, std::string& error, int mode) {
    std::filesystem::path target(path);
    std::error_code ec;
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
    RemoveStale(path);
    // The same directory means the same file system in the ordinary case, which rename needs to
    // replace the target in one step.
    std::string tmp = path + kTempMark + std::to_string(::getpid());
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, static_cast<mode_t>(mode));
    if (fd < 0) {
        error = "cannot create " + tmp + ": " + std::strerror(errno);
        return false;
    }
    // A temporary left by an earlier run keeps its own permissions: a secret's file is set explicitly.
    if (mode != 0644 && ::fchmod(fd, static_cast<mode_t>(mode)) != 0) {
        error = "cannot set the permissions of " + tmp + ": " + std::strerror(errno);
        ::close(fd);
        ::unlink(tmp.c_str());
        return false;
    }
    const char* p = bytes.data();
    size_t left = bytes.size();
    // write may take only part of the data, so the loop goes on from where it stopped, and a call
    // interrupted by a signal is repeated.
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = "cannot write " + tmp + ": " + std::strerror(errno);
            ::close(fd);
            ::unlink(tmp.c_str());
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    // The data must be on disk before the rename; otherwise a crash could leave the final name on
    // an incomplete file.
    if (::fsync(fd) != 0) {
        error = "cannot flush " + tmp + ": " + std::strerror(errno);
        ::close(fd);
        ::unlink(tmp.c_str());
        return false;
    }
    ::close(fd);
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        error = "cannot replace " + path + ": " + std::strerror(errno);
        ::unlink(tmp.c_str());
        return false;
    }
    // The rename itself must reach the disk too.
    std::string dir = target.has_parent_path() ? target.parent_path().string() : ".";
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Failing to open the directory is not reported, as the new file is already in place by then.
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    if (g_onReplaced) g_onReplaced(path);
    return true;
}

void AtomicFile::SetOnReplaced(std::function<void(const std::string&)> hook) { g_onReplaced = std::move(hook); }

bool AtomicFile::Read(const std::string& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    // An empty file still succeeds with empty bytes: copying no characters marks ss as failed, not
    // in. On failure the caller's string is untouched.
    if (in.bad()) return false;
    bytes = ss.str();
    return true;
}

std::string AtomicFile::SetAside(const std::string& path, const std::string& tag) {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    std::string base = path + "." + tag + "-" + stamp;
    std::string target = base;
    std::error_code ec;
    // Two files set aside within one second would share a stamp, so later ones get -1, -2 and so
    // on.
    for (int i = 1; std::filesystem::exists(target, ec); ++i) target = base + "-" + std::to_string(i);
    if (::rename(path.c_str(), target.c_str()) != 0) return "";
    // The hook receives the new name, not the path that was moved away.
    if (g_onReplaced) g_onReplaced(target);
    return target;
}

}  // namespace eng
