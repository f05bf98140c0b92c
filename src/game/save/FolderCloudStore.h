// The cloud as a folder the player names (for example one that a sync client mirrors to other devices).
// A document's version is a hash of its bytes; writes replace the file atomically under a lock file, so
// that two games on one machine cannot interleave.
#pragma once

#include "game/save/CloudStore.h"

namespace cq {

class FolderCloudStore final : public CloudStore {
public:
    explicit FolderCloudStore(std::string folder);

    std::string Describe() const override { return _folder; }
    CloudStat Stat(const std::string& name) override;
    bool Get(const std::string& name, std::string& bytes, std::string& etag, bool& missing, std::string& error) override;
    PutOutcome Put(const std::string& name, const std::string& bytes, const std::optional<std::string>& expected,
                   std::string& etag, std::string& error) override;
    bool Remove(const std::string& name, std::string& error) override;

    static std::string Version(const std::string& bytes);

private:
    std::string _folder;
    std::string PathOf(const std::string& name) const { return _folder + "/" + name; }
};

}  // namespace cq
