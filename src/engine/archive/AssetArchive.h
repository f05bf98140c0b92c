// A loaded asset archive: a zip held in memory from which assets (template text, table JSON, images,
// sounds) are taken by path, at once or on a later frame. Assets are shared: one taken from an archive
// stays valid for its holders after the archive is unloaded.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/archive/Zip.h"

namespace eng {

class Asset final {
public:
    Asset(std::string path, std::string bytes) : _path(std::move(path)), _bytes(std::move(bytes)) {}
    const std::string& Path() const { return _path; }
    const std::string& Bytes() const { return _bytes; }
    std::string_view Text() const { return _bytes; }

private:
    std::string _path;
    std::string _bytes;
};

using AssetPtr = std::shared_ptr<const Asset>;

class AssetArchive;

// An asset load that completes on a later frame; the main thread polls it once per frame.
class AssetRequest final {
public:
    AssetRequest(std::shared_ptr<AssetArchive> archive, std::string path, int frame);
    // True once done; the first poll on a frame after the request was made does the load.
    bool Poll();
    bool IsDone() const { return _done; }
    // The asset once done; none when the archive has no such asset or was unloaded meanwhile.
    const AssetPtr& Asset() const { return _asset; }
    const std::string& Error() const { return _error; }

private:
    std::shared_ptr<AssetArchive> _archive;
    std::string _path;
    int _frame;
    bool _done = false;
    AssetPtr _asset;
    std::string _error;
};

class AssetArchive final : public std::enable_shared_from_this<AssetArchive> {
public:
    // Opens archive bytes; none, with the reason in `error`, for bytes that are no sound zip archive
    // (entry paths that leave the archive included).
    static std::shared_ptr<AssetArchive> Open(std::string name, std::string bytes, std::string& error);

    const std::string& Name() const { return _name; }
    bool IsLoaded() const { return _zip != nullptr; }
    // Every asset path, in archive order; empty once unloaded.
    std::vector<std::string> AssetNames() const;
    bool Contains(std::string_view path) const;

    // The asset at `path`, none with the reason in `error` when the archive is unloaded, the path is
    // unknown or the entry is damaged. Repeated loads answer the same object.
    AssetPtr LoadAsset(std::string_view path, std::string& error);
    std::shared_ptr<AssetRequest> LoadAssetAsync(std::string path);

    // Lets go of the archive's bytes and of its own references to the assets taken from it.
    void Unload();

private:
    AssetArchive() = default;
    std::string _name;
    std::unique_ptr<ZipReader> _zip;
    std::unordered_map<std::string, AssetPtr> _loaded;
};

using AssetArchivePtr = std::shared_ptr<AssetArchive>;

}  // namespace eng
