/*
 * Serves assets out of a zip held in memory and remembers each one it has read, so a repeated path
 * answers the shared object without inflating again. A deferred request keeps the archive alive
 * and does its load inside a poll on a later frame, on the polling thread. Unloading drops the zip
 * and the remembered assets together, and loads after that fail with an error.
 */
#include "engine/archive/AssetArchive.h"

#include "engine/core/Time.h"

namespace eng {

AssetRequest::AssetRequest(std::shared_ptr<AssetArchive> archive, std::string path, int frame)
    : _archive(std::move(archive)), _path(std::move(path)), _frame(frame) {}

bool AssetRequest::Poll() {
    if (_done) return true;
    // A request made in frame 7 stays pending for polls in frame 7 and loads at the first poll in
    // frame 8 or later.
    if (Time::FrameCount() <= _frame) return false;
    _asset = _archive->LoadAsset(_path, _error);
    // A finished request that is kept around must not hold the archive's bytes in memory.
    _archive.reset();
    _done = true;
    return true;
}

std::shared_ptr<AssetArchive> AssetArchive::Open(std::string name, std::string bytes, std::string& error) {
    auto zip = ZipReader::Open(std::make_shared<const std::string>(std::move(bytes)), name, error);
    if (!zip) return nullptr;
    std::shared_ptr<AssetArchive> a(new AssetArchive());
    a->_name = std::move(name);
    a->_zip = std::move(zip);
    return a;
}

std::vector<std::string> AssetArchive::AssetNames() const {
    return _zip ? _zip->Entries() : std::vector<std::string>{};
}

bool AssetArchive::Contains(std::string_view path) const { return _zip && _zip->Contains(path); }

AssetPtr AssetArchive::LoadAsset(std::string_view path, std::string& error) {
    if (!_zip) {
        error = _name + ": the archive is unloaded";
        return nullptr;
    }
    auto it = _loaded.find(std::string(path));
    if (it != _loaded.end()) return it->second;
    // A failed read is not remembered, so the next call tries again and sets the error afresh.
    auto bytes = _zip->Read(path, error);
    if (!bytes) return nullptr;
    auto asset = std::make_shared<const Asset>(std::string(path), std::move(*bytes));
    _loaded.emplace(std::string(path), asset);
    return asset;
}

std::shared_ptr<AssetRequest> AssetArchive::LoadAssetAsync(std::string path) {
    return std::make_shared<AssetRequest>(shared_from_this(), std::move(path), Time::FrameCount());
}

void AssetArchive::Unload() {
    _zip.reset();
    _loaded.clear();
}

}  // namespace eng
