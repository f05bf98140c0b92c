// Zip containers: a reader over archive bytes held in memory (its directory read by ZipDirectory, its
// entries inflated by libzip on the desktop and by the browser build's own decoder there), and a writer
// through libzip whose output depends on the entries alone (fixed order, time stamps and attributes), so
// that packing the same content twice gives the same bytes and the same content hash.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/archive/ZipDirectory.h"

struct zip;

namespace eng {

class ZipReader final {
public:
    // Opens the bytes of a zip file; `label` names it in messages. Answers none, with the reason in
    // `error`, for bytes that are not a zip and for an archive with an entry whose path is not a plain
    // relative path.
    static std::unique_ptr<ZipReader> Open(std::shared_ptr<const std::string> bytes, const std::string& label,
                                           std::string& error);
    ~ZipReader();
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    // File entries in archive order (folder entries are left out).
    const std::vector<std::string>& Entries() const { return _directory.Paths(); }
    bool Contains(std::string_view path) const { return _directory.Find(path) != nullptr; }
    // The entry's bytes, checked against the entry's own CRC; none with the reason in `error`.
    std::optional<std::string> Read(std::string_view path, std::string& error) const;

    // The largest entry that Read inflates; a bigger declared size is refused as a broken archive.
    static constexpr std::uint64_t kMaxEntrySize = 256u << 20;

private:
    ZipReader() = default;
    std::shared_ptr<const std::string> _bytes;
    std::string _label;
    ZipDirectory _directory;
    // The desktop's libzip handle; the browser build reads the bytes itself and leaves it unset.
    [[maybe_unused]] struct zip* _zip = nullptr;
};

class ZipWriter final {
public:
    // Adds an entry, replacing one of the same path; refuses a path that is not a plain relative path.
    bool Add(const std::string& path, std::string bytes, std::string& error);
    size_t Count() const { return _entries.size(); }
    // The finished zip file: entries in path order, every one deflated and stamped 1980-01-01 00:00.
    std::optional<std::string> ToBytes(std::string& error) const;

private:
    std::map<std::string, std::string> _entries;
};

}  // namespace eng
