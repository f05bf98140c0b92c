// Where the cloud copies of the game's documents live: a folder that a sync client mirrors, or a WebDAV
// server. Every operation blocks, so only the cloud bridge's worker thread calls them. Writes are
// conditional on the version the caller last saw (an ETag), so that two devices never silently overwrite
// each other's copy.
#pragma once

#include <optional>
#include <string>

namespace cq {

struct CloudStat {
    bool exists = false;
    long long size = -1;
    std::string etag;
    std::string changed;  // the copy's modification time as the store gives it, "" when unknown
    std::string error;    // "" when the store answered
};

class CloudStore {
public:
    enum class PutOutcome { Ok, Conflict, Failed };

    virtual ~CloudStore() = default;
    // Where the store is, for messages and status (never a password).
    virtual std::string Describe() const = 0;
    virtual CloudStat Stat(const std::string& name) = 0;
    // False with the reason; `missing` says the store has no such document.
    virtual bool Get(const std::string& name, std::string& bytes, std::string& etag, bool& missing, std::string& error) = 0;
    // `expected` null writes whatever is there; "" only when nothing is; otherwise only over that version.
    // On Ok `etag` is the new version ("" when the store cannot tell).
    virtual PutOutcome Put(const std::string& name, const std::string& bytes, const std::optional<std::string>& expected,
                           std::string& etag, std::string& error) = 0;
    // Removing what is not there succeeds.
    virtual bool Remove(const std::string& name, std::string& error) = 0;

    // Document names are the game's own ("account.sav" and the copies kept beside it); anything else could
    // leave the folder or change the address, and is refused.
    static bool ValidName(const std::string& name);
};

}  // namespace cq
