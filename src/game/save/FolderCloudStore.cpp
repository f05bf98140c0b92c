/*
 * Keeps cloud documents as plain files in one folder and uses a hash of the content as the
 * version. Stat and Put both go through Get, so they see the same version for the same bytes. Put
 * compares that version with the one the caller expects and replaces the file while it holds the
 * lock, so that another Put cannot come between the two steps.
 */
#include "game/save/FolderCloudStore.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <filesystem>

#include <xxhash.h>

#include "engine/platform/AtomicFile.h"

namespace cq {

namespace {

namespace fs = std::filesystem;

// Holds the folder's lock file for one write.
class FolderLock {
public:
    explicit FolderLock(const std::string& folder) {
        _fd = ::open((folder + "/.cragmoor-cloud.lock").c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0600);
        // Waits until another holder lets go. Get must not take this lock: Put calls it while
        // holding one, and a second open of the same file would wait for the first without end.
        if (_fd >= 0) ::flock(_fd, LOCK_EX);
    }
    ~FolderLock() {
        // Closing the descriptor also gives up the lock.
        if (_fd >= 0) ::close(_fd);
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int _fd = -1;
};

std::string Changed(const fs::path& path) {
    std::error_code ec;
    const auto t = fs::last_write_time(path, ec);
    if (ec) return "";
    // The file clock may count from another epoch than the system clock, so the file's age
    // relative to now is carried over from one to the other. A result of 0 seconds is written as
    // 1970-01-01T00:00:00Z.
    const auto sys = std::chrono::time_point_cast<std::chrono::seconds>(
        t - fs::file_time_type::clock::now() + std::chrono::system_clock::now());
    const std::time_t secs = std::chrono::system_clock::to_time_t(sys);
    std::tm tm{};
    gmtime_r(&secs, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return text;
}

}  // namespace

FolderCloudStore::FolderCloudStore(std::string folder) : _folder(std::move(folder)) {}

std::string FolderCloudStore::Version(const std::string& bytes) {
    char text[24];
    // Padded to 16 hex digits, so a version is never empty and "" is free to mean that no copy
    // exists.
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(XXH3_64bits(bytes.data(), bytes.size())));
    return text;
}

CloudStat FolderCloudStore::Stat(const std::string& name) {
    CloudStat stat;
    std::string bytes, etag, error;
    bool missing = false;
    if (!Get(name, bytes, etag, missing, error)) {
        // A missing document is an answer, not an error: `exists` stays false and `error` stays
        // empty.
        if (!missing) stat.error = error;
        return stat;
    }
    stat.exists = true;
    stat.size = static_cast<long long>(bytes.size());
    stat.etag = etag;
    stat.changed = Changed(PathOf(name));
    return stat;
}

bool FolderCloudStore::Get(const std::string& name, std::string& bytes, std::string& etag, bool& missing, std::string& error) {
    missing = false;
    std::error_code ec;
    // A missing folder is an error and not a missing document, or an unmounted folder would look
    // like an empty cloud.
    if (!fs::is_directory(_folder, ec)) {
        error = "the cloud folder " + _folder + " does not exist";
        return false;
    }
    if (!fs::exists(PathOf(name), ec)) {
        missing = true;
        error = "the cloud folder holds no " + name;
        return false;
    }
    if (!eng::AtomicFile::Read(PathOf(name), bytes)) {
        error = "cannot read " + PathOf(name);
        return false;
    }
    etag = Version(bytes);
    return true;
}

CloudStore::PutOutcome FolderCloudStore::Put(const std::string& name, const std::string& bytes,
                                             const std::optional<std::string>& expected, std::string& etag,
                                             std::string& error) {
    std::error_code ec;
    if (!fs::is_directory(_folder, ec)) {
        error = "the cloud folder " + _folder + " does not exist";
        return PutOutcome::Failed;
    }
    FolderLock lock(_folder);
    if (expected) {
        std::string current, currentTag;
        bool missing = false;
        const bool present = Get(name, current, currentTag, missing, error);
        if (!present && !missing) return PutOutcome::Failed;
        // With "" expected, an absent file passes and a present one conflicts, as no version is
        // empty. With a version expected, an absent file or another version conflicts. When an
        // absent file passes, the text Get put in `error` may remain, so go by the outcome.
        if (present ? currentTag != *expected : !expected->empty()) {
            error = present ? "the cloud copy changed since this device last saw it" : "the cloud copy was removed";
            return PutOutcome::Conflict;
        }
    }
    if (!eng::AtomicFile::Write(PathOf(name), bytes, error)) return PutOutcome::Failed;
    etag = Version(bytes);
    return PutOutcome::Ok;
}

bool FolderCloudStore::Remove(const std::string& name, std::string& error) {
    std::error_code ec;
    fs::remove(PathOf(name), ec);
    if (ec) error = "cannot remove " + PathOf(name) + ": " + ec.message();
    return !ec;
}

}  // namespace cq
