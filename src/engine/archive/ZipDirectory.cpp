/*
 * Reads a zip's central directory straight from its bytes. It finds the end record by searching
 * backwards, walks the records that this one points to and keeps the fields of each file entry
 * under its path. One bad record, bad path or repeated file path rejects the whole archive, so
 * callers never see a partial directory. Data() later uses a kept entry to locate its packed
 * bytes, checking the local header at that point and not before.
 */
#include "engine/archive/ZipDirectory.h"

#include "engine/archive/ArchivePath.h"

namespace eng {
namespace {

constexpr std::uint32_t kEndSignature = 0x06054b50;
constexpr std::uint32_t kRecordSignature = 0x02014b50;
constexpr std::uint32_t kLocalSignature = 0x04034b50;
// These are the fixed parts only; names, extra fields and comments follow them with lengths of
// their own.
constexpr std::size_t kEndSize = 22;
constexpr std::size_t kRecordSize = 46;
constexpr std::size_t kLocalSize = 30;
// The end record may be followed by a comment of up to this many bytes.
constexpr std::size_t kMaxComment = 0xFFFF;

// Puts the low byte first whatever the machine's own order: 0x50 0x4B gives 0x4B50. There is no
// bounds check, so callers must make sure that the bytes exist.
std::uint32_t U16(std::string_view b, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8;
}

std::uint32_t U32(std::string_view b, std::size_t at) { return U16(b, at) | U16(b, at + 2) << 16; }

}  // namespace

std::optional<ZipDirectory> ZipDirectory::Read(std::string_view b, const std::string& label, std::string& error) {
    std::size_t end = std::string_view::npos;
    if (b.size() >= kEndSize) {
        const std::size_t lowest = b.size() >= kEndSize + kMaxComment ? b.size() - kEndSize - kMaxComment : 0;
        // Starts one above the last possible position because the condition steps down before the
        // body runs. For 22 bytes, `at` goes from 1 to 0, position 0 is tested and the loop ends.
        for (std::size_t at = b.size() - kEndSize + 1; at-- > lowest;)
            if (U32(b, at) == kEndSignature) {
                end = at;
                break;
            }
    }
    if (end == std::string_view::npos) {
        error = label + ": not a readable zip archive (no central directory)";
        return std::nullopt;
    }
    const std::uint32_t count = U16(b, end + 10);
    std::size_t at = U32(b, end + 16);
    ZipDirectory d;
    d._label = label;
    d._records = count;
    for (std::uint32_t i = 0; i < count; ++i) {
        // Every record must end before the end record. Offsets are compared by what is left, never by
        // adding to them: they come from the archive, and a 32-bit size_t (the browser's) would wrap.
        if (at > end || end - at < kRecordSize || U32(b, at) != kRecordSignature) {
            error = label + ": not a readable zip archive (a damaged central directory)";
            return std::nullopt;
        }
        const std::size_t nameLength = U16(b, at + 28);
        // Three 16-bit lengths add up to at most 196605, so this sum cannot wrap even with a
        // 32-bit size_t.
        const std::size_t tail = nameLength + U16(b, at + 30) + U16(b, at + 32);
        if (end - at - kRecordSize < tail) {
            error = label + ": not a readable zip archive (a damaged central directory)";
            return std::nullopt;
        }
        std::string name(b.substr(at + kRecordSize, nameLength));
        const bool folder = !name.empty() && name.back() == '/';
        // A folder's closing slash is left off for the check, which refuses empty components: "a/"
        // is tested as "a", while "/" becomes empty and is refused.
        std::string_view checked(name.data(), folder ? name.size() - 1 : name.size());
        if (!IsSafeRelativePath(checked)) {
            error = label + ": entry path '" + name + "' is not a plain relative path";
            return std::nullopt;
        }
        if (!folder) {
            ZipEntry e;
            e.path = name;
            // Folders use up positions although they are not kept: with records "a/" and "a/x",
            // the entry "a/x" gets 1, the index libzip knows it by.
            e.record = i;
            e.flags = U16(b, at + 8);
            e.method = U16(b, at + 10);
            e.crc = U32(b, at + 16);
            e.packed = U32(b, at + 20);
            e.size = U32(b, at + 24);
            e.localHeader = U32(b, at + 42);
            if (!d._entries.emplace(name, std::move(e)).second) {
                error = label + ": entry path '" + name + "' appears twice";
                return std::nullopt;
            }
            d._paths.push_back(std::move(name));
        }
        at += kRecordSize + tail;
    }
    return d;
}

const ZipEntry* ZipDirectory::Find(std::string_view path) const {
    auto it = _entries.find(std::string(path));
    return it == _entries.end() ? nullptr : &it->second;
}

const ZipEntry* ZipDirectory::Find(std::string_view path, std::string& error) const {
    const ZipEntry* entry = Find(path);
    if (!entry) error = _label + ": no entry '" + std::string(path) + "'";
    return entry;
}

// Answers a view into `b` of the entry's bytes as stored, still compressed if the method says so.
// `b` must be the archive this directory was read from and must outlive the view.
std::optional<std::string_view> ZipDirectory::Data(std::string_view b, const ZipEntry& entry,
                                                   std::string& error) const {
    const std::size_t local = entry.localHeader;
    if (local > b.size() || b.size() - local < kLocalSize || U32(b, local) != kLocalSignature) {
        error = _label + ": entry '" + entry.path + "' is damaged (no local header)";
        return std::nullopt;
    }
    // The local header has its own name and extra lengths, which may differ from the central
    // record's, so they are read again. A 5-byte name and no extra field give 30 + 5 = 35.
    const std::size_t skip = kLocalSize + U16(b, local + 26) + U16(b, local + 28);
    // The first test keeps the subtraction in the second from going below zero.
    if (b.size() - local < skip || entry.packed > b.size() - local - skip) {
        error = _label + ": entry '" + entry.path + "' is damaged (cut short)";
        return std::nullopt;
    }
    return b.substr(local + skip, static_cast<std::size_t>(entry.packed));
}

}  // namespace eng
