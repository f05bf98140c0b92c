// The zip reader of the browser build: entries found through ZipDirectory and inflated by the raw
// deflate decoder of stb_image (shipped with Debian's emscripten package), each checked against its
// CRC-32. It reads what `cragmoor pack` writes (stored or deflated entries, no encryption) and refuses
// anything else by name.
#include "engine/archive/Zip.h"

#include <stb_image.h>

#include "engine/archive/Checksum.h"

namespace eng {

std::unique_ptr<ZipReader> ZipReader::Open(std::shared_ptr<const std::string> bytes, const std::string& label,
                                           std::string& error) {
    if (!bytes) {
        error = label + ": no data";
        return nullptr;
    }
    auto directory = ZipDirectory::Read(*bytes, label, error);
    if (!directory) return nullptr;
    std::unique_ptr<ZipReader> r(new ZipReader());
    r->_directory = std::move(*directory);
    r->_bytes = std::move(bytes);
    r->_label = label;
    return r;
}

ZipReader::~ZipReader() = default;

std::optional<std::string> ZipReader::Read(std::string_view path, std::string& error) const {
    const ZipEntry* entry = _directory.Find(path, error);
    if (!entry) return std::nullopt;
    const std::string& name = entry->path;
    if ((entry->method != 0 && entry->method != 8) || (entry->flags & 1)) {
        error = _label + ": entry '" + name + "' is stored in a way this reader does not read";
        return std::nullopt;
    }
    // Deflate cannot expand data more than about 1032 times, so a larger declared size is a lie that would
    // only make us allocate for nothing.
    const std::uint64_t size = entry->size;
    if (size > kMaxEntrySize || size > entry->packed * 1100 + 1024 || (entry->method == 0 && size != entry->packed)) {
        error = _label + ": entry '" + name + "' declares an implausible size";
        return std::nullopt;
    }
    auto data = _directory.Data(*_bytes, *entry, error);
    if (!data) return std::nullopt;
    std::string out(static_cast<std::size_t>(size), '\0');
    if (entry->method == 0) {
        out.assign(*data);
    } else if (size > 0) {
        const int got = stbi_zlib_decode_noheader_buffer(out.data(), static_cast<int>(size), data->data(),
                                                         static_cast<int>(data->size()));
        if (got != static_cast<int>(size)) {
            error = _label + ": entry '" + name + "' is damaged (it does not inflate to its size)";
            return std::nullopt;
        }
    }
    if (Crc32(out) != entry->crc) {
        error = _label + ": entry '" + name + "' is damaged (CRC error)";
        return std::nullopt;
    }
    return out;
}

}  // namespace eng
