// The archive cache: archive files kept under one folder, keyed by archive name and either a content
// hash or a version number ("<folder>/<name>@<key>"), each checked by its CRC before use. Load is the
// one road to a loaded archive: from the cache when it holds a sound copy, otherwise transferred from
// its address, checked, stored and opened.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/archive/AssetArchive.h"
#include "engine/archive/Checksum.h"
#include "engine/archive/Transfer.h"

namespace eng {

// A load through the cache; the main thread polls it once per frame.
class ArchiveRequest final {
public:
    bool Poll();
    bool IsDone() const { return _done; }
    float Progress() const;
    // Valid once done: empty on success. Texts name no address and hold no number but an HTTP status.
    const std::string& Error() const { return _error; }
    const AssetArchivePtr& Archive() const { return _archive; }
    const std::string& Name() const { return _name; }

private:
    friend class ArchiveCache;
    ArchiveRequest() = default;
    void Finish(std::string error);
    void Accept(std::string bytes, bool store);

    class ArchiveCache* _cache = nullptr;
    std::string _url;
    std::string _name;
    std::string _key;
    std::optional<Hash128> _hash;
    std::uint32_t _crc = 0;
    TransferOptions _options;
    bool _started = false;
    bool _done = false;
    TransferPtr _transfer;
    std::string _error;
    AssetArchivePtr _archive;
};

class ArchiveCache final {
public:
    explicit ArchiveCache(std::string folder) : _folder(std::move(folder)) {}
    const std::string& Folder() const { return _folder; }

    static std::string KeyOf(const Hash128& hash) { return hash.ToString(); }
    static std::string KeyOf(int version) { return "v" + std::to_string(version); }

    // The cache file of an archive; "" for a name that is not a plain relative path.
    std::string FileOf(std::string_view name, std::string_view key) const;
    bool IsCached(std::string_view name, std::string_view key) const;
    // The cached bytes when they pass the CRC (0: no CRC check) and, when given, the content hash; a
    // copy that fails is removed so that the next load fetches it anew.
    std::optional<std::string> Read(std::string_view name, std::string_view key, std::uint32_t crc,
                                    const std::optional<Hash128>& hash) const;
    // Replaces the cached copy atomically and removes the copies of that name under other keys.
    bool Store(std::string_view name, std::string_view key, std::string_view bytes, std::string& error) const;

    // Loads archive `name` keyed by its content hash (checked along with the CRC) or by a version.
    // The request keeps a pointer to this cache: the cache must outlive it.
    std::shared_ptr<ArchiveRequest> Load(std::string url, std::string name, const Hash128& hash, std::uint32_t crc,
                                         TransferOptions options = {});
    std::shared_ptr<ArchiveRequest> Load(std::string url, std::string name, int version, std::uint32_t crc,
                                         TransferOptions options = {});

private:
    std::shared_ptr<ArchiveRequest> Start(std::string url, std::string name, std::string key,
                                          std::optional<Hash128> hash, std::uint32_t crc, TransferOptions options);
    std::string _folder;
};

}  // namespace eng
