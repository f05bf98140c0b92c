/*
 * Loads archives through a folder of cached files. ArchiveCache::Start only fills in a request;
 * the work begins at its first Poll, which tries the cached file and falls back to a transfer that
 * later polls wait for. Bytes from either source pass through Accept, which checks and opens them,
 * and Finish, which closes the request with or without an error. The request calls back into its
 * cache for Read, FileOf and Store.
 */
#include "engine/archive/ArchiveCache.h"

#include <filesystem>
#include <system_error>

#include "engine/archive/ArchivePath.h"
#include "engine/platform/AtomicFile.h"

namespace eng {

namespace fs = std::filesystem;

// A finished request reports 1 even when it failed, because Finish has dropped the transfer;
// before the first Poll it is 0.
float ArchiveRequest::Progress() const {
    if (_done) return 1.0f;
    return _transfer ? _transfer->Progress() : 0.0f;
}

void ArchiveRequest::Finish(std::string error) {
    _transfer.reset();
    _error = std::move(error);
    _done = true;
}

void ArchiveRequest::Accept(std::string bytes, bool store) {
    // Error texts stay free of digits: callers classify failures by the HTTP status a text contains.
    if (_crc != 0 && Crc32(bytes) != _crc) return Finish("CRC mismatch: the archive is corrupt");
    if (_hash && Xxh128(bytes) != *_hash) return Finish("content hash mismatch: the archive is not the listed one");
    std::string error;
    // When storing, Open gets a copy, as Store still needs the bytes below; otherwise they are
    // moved. Opening comes before storing, so bytes that are no archive do not replace the cached
    // copy.
    auto archive = AssetArchive::Open(_name, store ? bytes : std::move(bytes), error);
    if (!archive) return Finish("not a readable archive: " + error);
    // A copy that cannot be stored still loads; the caller sees it missing from the cache.
    if (store) _cache->Store(_name, _key, bytes, error);
    _archive = std::move(archive);
    Finish({});
}

bool ArchiveRequest::Poll() {
    if (_done) return true;
    if (!_started) {
        _started = true;
        if (!IsSafeRelativePath(_name)) {
            Finish("archive name is not a plain relative path");
            return true;
        }
        if (auto cached = _cache->Read(_name, _key, _crc, _hash)) {
            Accept(std::move(*cached), false);
            if (_error.empty()) return true;
            // A cached copy that passes its checks but does not open is dropped and fetched anew.
            std::error_code ec;
            fs::remove(_cache->FileOf(_name, _key), ec);
            // Accept has closed the request through Finish, so both marks are taken back before
            // the transfer starts; otherwise the next Poll would report done with the old error.
            _error.clear();
            _done = false;
        }
        _transfer = std::make_unique<Transfer>(_url, _options);
    }
    if (!_transfer->IsDone()) return false;
    if (!_transfer->Error().empty()) {
        Finish(_transfer->Error());
        return true;
    }
    Accept(_transfer->TakeBytes(), true);
    return true;
}

std::string ArchiveCache::FileOf(std::string_view name, std::string_view key) const {
    // The key is checked too, because it becomes part of the file name: data with version 3 gives
    // data@v3 in the folder.
    if (!IsSafeRelativePath(name) || !IsSafeRelativePath(key)) return {};
    return (fs::path(_folder) / (std::string(name) + "@" + std::string(key))).string();
}

bool ArchiveCache::IsCached(std::string_view name, std::string_view key) const {
    std::string file = FileOf(name, key);
    std::error_code ec;
    return !file.empty() && fs::is_regular_file(file, ec);
}

std::optional<std::string> ArchiveCache::Read(std::string_view name, std::string_view key, std::uint32_t crc,
                                              const std::optional<Hash128>& hash) const {
    std::string file = FileOf(name, key);
    std::string bytes;
    if (file.empty() || !AtomicFile::Read(file, bytes)) return std::nullopt;
    if ((crc != 0 && Crc32(bytes) != crc) || (hash && Xxh128(bytes) != *hash)) {
        std::error_code ec;
        fs::remove(file, ec);
        return std::nullopt;
    }
    return bytes;
}

bool ArchiveCache::Store(std::string_view name, std::string_view key, std::string_view bytes,
                         std::string& error) const {
    std::string file = FileOf(name, key);
    if (file.empty()) {
        error = "archive name is not a plain relative path";
        return false;
    }
    if (!AtomicFile::Write(file, bytes, error)) return false;
    fs::path target(file);
    // The @ closes the name, so storing data@v4 removes data@v3 but leaves data2@v3 alone. Only
    // the target's own folder is searched, hence the bare file name.
    std::string prefix = fs::path(std::string(name)).filename().string() + "@";
    std::error_code ec;
    for (fs::directory_iterator it(target.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
        std::string other = it->path().filename().string();
        if (other.rfind(prefix, 0) == 0 && it->path() != target && it->is_regular_file(ec)) {
            // A separate code, so that a copy that cannot be removed does not end the loop, which
            // stops when ec is set.
            std::error_code rec;
            fs::remove(it->path(), rec);
        }
    }
    return true;
}

std::shared_ptr<ArchiveRequest> ArchiveCache::Load(std::string url, std::string name, const Hash128& hash,
                                                   std::uint32_t crc, TransferOptions options) {
    std::string key = KeyOf(hash);
    return Start(std::move(url), std::move(name), std::move(key), hash, crc, options);
}

std::shared_ptr<ArchiveRequest> ArchiveCache::Load(std::string url, std::string name, int version,
                                                   std::uint32_t crc, TransferOptions options) {
    return Start(std::move(url), std::move(name), KeyOf(version), std::nullopt, crc, options);
}

std::shared_ptr<ArchiveRequest> ArchiveCache::Start(std::string url, std::string name, std::string key,
                                                    std::optional<Hash128> hash, std::uint32_t crc,
                                                    TransferOptions options) {
    // make_shared cannot reach the private constructor; this class can, as a friend.
    std::shared_ptr<ArchiveRequest> r(new ArchiveRequest());
    r->_cache = this;
    r->_url = std::move(url);
    r->_name = std::move(name);
    r->_key = std::move(key);
    r->_hash = hash;
    r->_crc = crc;
    r->_options = options;
    return r;
}

}  // namespace eng
