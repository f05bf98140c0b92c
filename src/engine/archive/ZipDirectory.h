// The central directory of a zip file held in memory, read by hand: each file entry's path, how its data is
// stored and where its local header stands. Both builds' zip readers open archives through it, so entry
// paths are checked the same way everywhere (plain relative paths, none given twice). It reads what
// `cragmoor pack` writes: one disk, no zip64.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace eng {

struct ZipEntry {
    std::string path;
    std::size_t record = 0;  // position in the central directory, folder records counted
    std::uint32_t method = 0;  // 0 stored, 8 deflated
    std::uint32_t flags = 0;   // general-purpose bits; bit 0 marks an encrypted entry
    std::uint32_t crc = 0;
    std::uint64_t packed = 0;  // bytes stored
    std::uint64_t size = 0;    // bytes once inflated
    std::size_t localHeader = 0;
};

class ZipDirectory final {
public:
    // The directory of an archive without entries.
    ZipDirectory() = default;
    // Answers none, with the reason in `error` (starting "label: "), for bytes without a whole central
    // directory and for an entry whose path is not a plain relative path or stands twice.
    static std::optional<ZipDirectory> Read(std::string_view bytes, const std::string& label, std::string& error);

    // File entries in archive order (folders are left out).
    const std::vector<std::string>& Paths() const { return _paths; }
    const ZipEntry* Find(std::string_view path) const;
    // The same, with "label: no entry 'path'" in `error` when there is none.
    const ZipEntry* Find(std::string_view path, std::string& error) const;
    // Every record of the directory, folders counted.
    std::size_t RecordCount() const { return _records; }

    // Where the entry's stored bytes stand in `bytes`, past its local header; none, with the reason in
    // `error`, when that header is missing or the data runs past the end.
    std::optional<std::string_view> Data(std::string_view bytes, const ZipEntry& entry, std::string& error) const;

private:
    std::string _label;
    std::vector<std::string> _paths;
    std::unordered_map<std::string, ZipEntry> _entries;
    std::size_t _records = 0;
};

}  // namespace eng
