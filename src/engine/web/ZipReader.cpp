// The zip reader of the browser build: the central directory read here, entries inflated by the raw
// deflate decoder of stb_image (shipped with Debian's emscripten package), each checked against its
// CRC-32. It reads what `cragmoor pack` writes (stored or deflated entries, no zip64, no encryption) and
// refuses anything else by name; the entry index kept per path is the offset of its directory record.
#include "engine/archive/Zip.h"

#include <stb_image.h>

#include "engine/archive/ArchivePath.h"
#include "engine/archive/Checksum.h"

namespace eng {
namespace {

constexpr std::uint32_t kEndSignature = 0x06054b50;
constexpr std::uint32_t kEntrySignature = 0x02014b50;
constexpr std::uint32_t kLocalSignature = 0x04034b50;
constexpr std::size_t kEndSize = 22;
constexpr std::size_t kEntrySize = 46;
constexpr std::size_t kLocalSize = 30;

std::uint32_t U16(const std::string& b, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8;
}

std::uint32_t U32(const std::string& b, std::size_t at) { return U16(b, at) | U16(b, at + 2) << 16; }

}  // namespace

std::unique_ptr<ZipReader> ZipReader::Open(std::shared_ptr<const std::string> bytes, const std::string& label,
                                           std::string& error) {
    if (!bytes) {
        error = label + ": no data";
        return nullptr;
    }
    const std::string& b = *bytes;
    std::size_t end = std::string::npos;
    if (b.size() >= kEndSize) {
        const std::size_t lowest = b.size() >= kEndSize + 0xFFFF ? b.size() - kEndSize - 0xFFFF : 0;
        for (std::size_t at = b.size() - kEndSize + 1; at-- > lowest;)
            if (U32(b, at) == kEndSignature) {
                end = at;
                break;
            }
    }
    if (end == std::string::npos) {
        error = label + ": not a readable zip archive (no central directory)";
        return nullptr;
    }
    const std::uint32_t count = U16(b, end + 10);
    std::size_t at = U32(b, end + 16);
    std::unique_ptr<ZipReader> r(new ZipReader());
    for (std::uint32_t i = 0; i < count; ++i) {
        if (at + kEntrySize > end || U32(b, at) != kEntrySignature) {
            error = label + ": not a readable zip archive (a damaged central directory)";
            return nullptr;
        }
        const std::size_t nameLength = U16(b, at + 28);
        const std::size_t next = at + kEntrySize + nameLength + U16(b, at + 30) + U16(b, at + 32);
        if (next > end) {
            error = label + ": not a readable zip archive (a damaged central directory)";
            return nullptr;
        }
        std::string name = b.substr(at + kEntrySize, nameLength);
        const bool folder = !name.empty() && name.back() == '/';
        std::string_view checked(name.data(), folder ? name.size() - 1 : name.size());
        if (!IsSafeRelativePath(checked)) {
            error = label + ": entry path '" + name + "' is not a plain relative path";
            return nullptr;
        }
        if (!folder) {
            if (!r->_index.emplace(name, at).second) {
                error = label + ": entry path '" + name + "' appears twice";
                return nullptr;
            }
            r->_entries.push_back(name);
        }
        at = next;
    }
    r->_bytes = std::move(bytes);
    r->_label = label;
    return r;
}

ZipReader::~ZipReader() = default;

bool ZipReader::Contains(std::string_view path) const { return _index.count(std::string(path)) != 0; }

std::optional<std::string> ZipReader::Read(std::string_view path, std::string& error) const {
    auto it = _index.find(std::string(path));
    if (it == _index.end()) {
        error = _label + ": no entry '" + std::string(path) + "'";
        return std::nullopt;
    }
    const std::string& b = *_bytes;
    const std::size_t entry = it->second;
    const std::uint32_t method = U16(b, entry + 10);
    const std::uint32_t flags = U16(b, entry + 8);
    const std::uint32_t crc = U32(b, entry + 16);
    const std::uint64_t packed = U32(b, entry + 20);
    const std::uint64_t size = U32(b, entry + 24);
    const std::size_t local = U32(b, entry + 42);
    if ((method != 0 && method != 8) || (flags & 1)) {
        error = _label + ": entry '" + it->first + "' is stored in a way this reader does not read";
        return std::nullopt;
    }
    // Deflate cannot expand data more than about 1032 times, so a larger declared size is a lie that would
    // only make us allocate for nothing.
    if (size > kMaxEntrySize || size > packed * 1100 + 1024 || (method == 0 && size != packed)) {
        error = _label + ": entry '" + it->first + "' declares an implausible size";
        return std::nullopt;
    }
    if (local + kLocalSize > b.size() || U32(b, local) != kLocalSignature) {
        error = _label + ": entry '" + it->first + "' is damaged (no local header)";
        return std::nullopt;
    }
    const std::size_t data = local + kLocalSize + U16(b, local + 26) + U16(b, local + 28);
    if (data + packed > b.size()) {
        error = _label + ": entry '" + it->first + "' is damaged (cut short)";
        return std::nullopt;
    }
    std::string out(static_cast<std::size_t>(size), '\0');
    if (method == 0) {
        out.assign(b, data, static_cast<std::size_t>(size));
    } else if (size > 0) {
        const int got = stbi_zlib_decode_noheader_buffer(out.data(), static_cast<int>(size), b.data() + data,
                                                         static_cast<int>(packed));
        if (got != static_cast<int>(size)) {
            error = _label + ": entry '" + it->first + "' is damaged (it does not inflate to its size)";
            return std::nullopt;
        }
    }
    if (Crc32(out) != crc) {
        error = _label + ": entry '" + it->first + "' is damaged (CRC error)";
        return std::nullopt;
    }
    return out;
}

}  // namespace eng
