/*
 * Reads and writes zip archives in memory through libzip. Opening parses the central directory a
 * second time with ZipDirectory, which checks paths and maps them to record positions; reading an
 * entry then looks up its position there and inflates it through libzip. The writer collects
 * entries in a sorted map and builds the archive into a growing memory buffer, which it copies out
 * after closing. Much of the order of calls follows libzip's ownership rules: a source belongs to
 * the caller until a call that takes it succeeds.
 */
#include "engine/archive/Zip.h"

#include <zip.h>

#include "engine/archive/ArchivePath.h"

namespace eng {

namespace {

std::string ZipErrorText(zip_error_t* err) {
    const char* s = zip_error_strerror(err);
    return s ? s : "unknown zip error";
}

}  // namespace

std::unique_ptr<ZipReader> ZipReader::Open(std::shared_ptr<const std::string> bytes, const std::string& label,
                                           std::string& error) {
    if (!bytes) {
        error = label + ": no data";
        return nullptr;
    }
    zip_error_t err;
    zip_error_init(&err);
    // The buffer stays owned by `bytes`, which the reader keeps alive for as long as libzip reads it.
    zip_source_t* src = zip_source_buffer_create(bytes->data(), bytes->size(), 0, &err);
    if (!src) {
        error = label + ": " + ZipErrorText(&err);
        zip_error_fini(&err);
        return nullptr;
    }
    // On success the archive owns `src`; on failure it still belongs to this function, which has
    // to free it.
    zip_t* za = zip_open_from_source(src, ZIP_RDONLY | ZIP_CHECKCONS, &err);
    if (!za) {
        error = label + ": not a readable zip archive (" + ZipErrorText(&err) + ")";
        zip_source_free(src);
        zip_error_fini(&err);
        return nullptr;
    }
    zip_error_fini(&err);

    std::unique_ptr<ZipReader> r(new ZipReader());
    // Stored before the remaining checks, so that their early returns release the handle through
    // the reader's destructor.
    r->_zip = za;
    auto directory = ZipDirectory::Read(*bytes, label, error);
    if (!directory) return nullptr;
    // Entries are read through libzip by their record's position, so both must see the same records.
    if (directory->RecordCount() != static_cast<std::size_t>(zip_get_num_entries(za, 0))) {
        error = label + ": not a readable zip archive (a damaged central directory)";
        return nullptr;
    }
    r->_directory = std::move(*directory);
    // Moved only now, because the directory was read from `*bytes` above. Moving the pointer
    // leaves the buffer that libzip reads where it is.
    r->_bytes = std::move(bytes);
    r->_label = label;
    return r;
}

// This body runs before the members are destroyed, so `_bytes` still exists while libzip lets go.
// Discarding closes the handle without writing anything.
ZipReader::~ZipReader() {
    if (_zip) zip_discard(_zip);
}

std::optional<std::string> ZipReader::Read(std::string_view path, std::string& error) const {
    const ZipEntry* entry = _directory.Find(path, error);
    if (!entry) return std::nullopt;
    const std::string& name = entry->path;
    // The position counts folder records too, as libzip's own index does, so it is not a position
    // in Entries().
    const auto index = static_cast<zip_uint64_t>(entry->record);
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(_zip, index, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) {
        error = _label + ": cannot read the size of '" + name + "'";
        return std::nullopt;
    }
    // Deflate cannot expand data more than about 1032 times, so a larger declared size is a lie that would
    // only make us allocate for nothing.
    const bool beyondDeflate = (st.valid & ZIP_STAT_COMP_SIZE) && st.size > st.comp_size * 1100 + 1024;
    // An entry of 10 packed bytes may declare up to 10 * 1100 + 1024 = 12024 bytes. The fixed
    // limit applies as well, even when the packed size is unknown.
    if (st.size > kMaxEntrySize || beyondDeflate) {
        error = _label + ": entry '" + name + "' declares an implausible size";
        return std::nullopt;
    }
    zip_file_t* f = zip_fopen_index(_zip, index, 0);
    if (!f) {
        error = _label + ": cannot open '" + name + "' (" + zip_strerror(_zip) + ")";
        return std::nullopt;
    }
    std::string out(static_cast<size_t>(st.size), '\0');
    // An empty entry skips this read and relies on the one below to reach the end.
    zip_int64_t got = out.empty() ? 0 : zip_fread(f, out.data(), out.size());
    // One more read must find the end: that is where libzip compares the entry's CRC.
    char extra;
    zip_int64_t tail = got == static_cast<zip_int64_t>(out.size()) ? zip_fread(f, &extra, 1) : -1;
    // Copied before the close, since the error belongs to the file handle that zip_fclose frees.
    std::string ferr = zip_error_strerror(zip_file_get_error(f));
    zip_fclose(f);
    if (got != static_cast<zip_int64_t>(out.size()) || tail != 0) {
        error = _label + ": entry '" + name + "' is damaged (" + ferr + ")";
        return std::nullopt;
    }
    return out;
}

bool ZipWriter::Add(const std::string& path, std::string bytes, std::string& error) {
    if (!IsSafeRelativePath(path)) {
        error = "entry path '" + path + "' is not a plain relative path";
        return false;
    }
    _entries[path] = std::move(bytes);
    return true;
}

std::optional<std::string> ZipWriter::ToBytes(std::string& error) const {
    // libzip deletes an archive that ends up empty instead of writing one, so the empty zip (just its
    // end-of-directory record) is written here.
    if (_entries.empty()) return std::string("PK\x05\x06", 4) + std::string(18, '\0');
    zip_error_t err;
    zip_error_init(&err);
    zip_source_t* out = zip_source_buffer_create(nullptr, 0, 0, &err);
    if (!out) {
        error = ZipErrorText(&err);
        zip_error_fini(&err);
        return std::nullopt;
    }
    zip_t* za = zip_open_from_source(out, ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!za) {
        error = ZipErrorText(&err);
        zip_source_free(out);
        zip_error_fini(&err);
        return std::nullopt;
    }
    zip_error_fini(&err);
    // The archive closes into `out`, which must outlive the archive handle.
    zip_source_keep(out);

    // Shared way out while `za` is open. The message is taken first because discarding frees the
    // handle that holds it; the second call drops the extra reference to `out`.
    auto fail = [&](const std::string& what) {
        error = what + ": " + zip_strerror(za);
        zip_discard(za);
        zip_source_free(out);
        return std::nullopt;
    };
    for (const auto& [path, bytes] : _entries) {
        // libzip gets a pointer to the entry's bytes, not a copy, and reads them only in
        // zip_close, so `_entries` must stay unchanged until then.
        zip_source_t* s = zip_source_buffer(za, bytes.data(), bytes.size(), 0);
        if (!s) return fail("cannot add " + path);
        zip_int64_t idx = zip_file_add(za, path.c_str(), s, ZIP_FL_ENC_UTF_8);
        if (idx < 0) {
            // Adding takes over the source only when it succeeds.
            zip_source_free(s);
            return fail("cannot add " + path);
        }
        auto i = static_cast<zip_uint64_t>(idx);
        // A DOS date packs years since 1980, month and day as year << 9, month << 5 and day, so
        // this is 0 + 32 + 1 = 33.
        constexpr zip_uint16_t kDosDate1980 = (0 << 9) | (1 << 5) | 1;
        if (zip_set_file_compression(za, i, ZIP_CM_DEFLATE, 9) != 0 ||
            zip_file_set_dostime(za, i, 0, kDosDate1980, 0) != 0 ||
            zip_file_set_external_attributes(za, i, 0, ZIP_OPSYS_UNIX, 0100644u << 16) != 0)
            return fail("cannot set the attributes of " + path);
    }
    // The entries are deflated and written here. A failed close leaves `za` open, so `fail` may
    // still discard it; after a successful one the handle is gone and only `out` remains to be
    // freed.
    if (zip_close(za) != 0) return fail("cannot finish the archive");

    std::string bytes;
    if (zip_source_open(out) != 0) {
        error = "cannot read the finished archive";
        zip_source_free(out);
        return std::nullopt;
    }
    char buf[65536];
    for (;;) {
        zip_int64_t n = zip_source_read(out, buf, sizeof buf);
        if (n < 0) {
            error = "cannot read the finished archive";
            zip_source_close(out);
            zip_source_free(out);
            return std::nullopt;
        }
        if (n == 0) break;
        bytes.append(buf, static_cast<size_t>(n));
    }
    zip_source_close(out);
    zip_source_free(out);
    return bytes;
}

}  // namespace eng
