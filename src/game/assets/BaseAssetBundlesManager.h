// The generic manager of asset archives: reads the archive index and the extra information, keeps one
// record per archive, loads archives one at a time through the engine's archive cache from a download
// queue whose results the requester answers, and hands out assets by archive name and asset path.
#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/archive/ArchiveCache.h"
#include "engine/archive/ArchiveIndex.h"
#include "engine/archive/AssetArchive.h"
#include "engine/core/Format.h"
#include "engine/scene/Template.h"
#include "game/assets/AssetBundleExtraInfo.h"
#include "game/frame/BehaviourEx.h"
#include "game/frame/Log.h"

namespace cq {

enum class DownloadResult {
    Success = 0,
    NoNetwork = 1,
    CanNotConnect = 2,
    NotAvilableName = 3,
    NoEnoughSpace = 4,
    AlreadyLoaded = 5,
    Unknown = 6,
};

enum class DownloadResponse { Continue = 0, Retry = 1, Skip = 2, Abort = 3, Pause = 4 };

struct AssetBundleRecord {
    std::string name;
    eng::Hash128 hash;
    // The archive cache holds this archive at this hash.
    bool ready = false;
    std::optional<AssetBundleExtraInfo> extra;
    eng::AssetArchivePtr assetbundle;
};

using DownloadCallback =
    std::function<DownloadResponse(const std::string& name, DownloadResult result, const std::string& error)>;

struct AssetBundleDownload {
    std::string name;
    // The root path joined with the archive name.
    std::string path;
    std::shared_ptr<eng::ArchiveRequest> www;
    DownloadCallback callback;
    int id = 0;
};

// How the assets handed out are typed: raw bytes and text (images, sounds, tables), or object templates.
template <typename T>
struct AssetAs;

template <>
struct AssetAs<eng::Asset> {
    static constexpr bool kParsed = false;
};

template <>
struct AssetAs<eng::Template> {
    static constexpr bool kParsed = true;
};

class BaseAssetBundlesManager : public BehaviourEx {
public:
    void Init(ElementPool* pool) override;
    void Release() override;

    virtual bool IsInited() const;
    // Queues archive `name` for loading; without a callback DefaultResponse decides.
    virtual void DownloadAssetBundle(const std::string& name, DownloadCallback callback);
    // The asset at `assetname` of a loaded archive; none (and an information line) for an archive that is
    // unknown or not loaded.
    virtual eng::AssetPtr LoadAsset(const std::string& assetbundle, const std::string& assetname);
    // Whether archive `name` is listed and loaded, so that LoadAsset can answer from it.
    bool IsLoaded(const std::string& name) const;
    // Whether a loaded archive holds `assetname`; asks quietly, where LoadAsset would log a miss.
    bool HasAsset(const std::string& assetbundle, const std::string& assetname) const;
    // Calls back on a later frame with the asset, or with none. An archive that is listed and held in
    // the cache but not loaded is loaded first.
    virtual void LoadAssetAsync(const std::string& assetbundle, const std::string& assetname,
                                std::function<void(eng::AssetPtr)> callback);

    template <typename T>
    std::shared_ptr<const T> LoadAsset(const std::string& assetbundle, const std::string& assetname) {
        if constexpr (AssetAs<T>::kParsed) return LoadTemplate(assetbundle, assetname, LoadAsset(assetbundle, assetname));
        else return LoadAsset(assetbundle, assetname);
    }
    template <typename T>
    void LoadAssetAsync(const std::string& assetbundle, const std::string& assetname,
                        std::function<void(std::shared_ptr<const T>)> callback) {
        if (!callback) return;
        if constexpr (AssetAs<T>::kParsed) {
            LoadAssetAsync(assetbundle, assetname, [this, assetbundle, assetname, callback](eng::AssetPtr a) {
                callback(a ? LoadTemplate(assetbundle, assetname, a) : nullptr);
            });
        } else {
            LoadAssetAsync(assetbundle, assetname, std::function<void(eng::AssetPtr)>(callback));
        }
    }

    // A task over several frames: reads the extra information (from the shipped text resources when
    // `extraFromResources`, else as a file or address), then the index archive at `address`.
    eng::Task StartDownloadInfo(std::string address, int version, std::string extraAddress, bool extraFromResources);

    static DownloadResponse DefaultResponse(const std::string& name, DownloadResult result, const std::string& error);
    // What a finished transfer means: `error` is the transfer's error text, `cached` whether the cache now
    // holds the archive at its hash.
    static DownloadResult ClassifyResult(const std::string& error, bool cached, bool networkReachable);

    // Stops the queue, forgets the index and unloads every archive.
    void ResetAll();

    // For tests and tools: where the cache lives (default: the cache folder's "assetbundles"), and how
    // patient transfers are.
    void SetCacheFolder(std::string folder);
    void SetTransferOptions(eng::TransferOptions options) { _transferOptions = options; }

    int ManifestVersion() const { return _manifestVersion; }
    // Why the last reading of the index failed (the line logged); empty while it runs or once it succeeded.
    const std::string& IndexError() const { return _indexError; }
    // The index's record of an archive, or none.
    const AssetBundleRecord* Record(const std::string& name) const {
        auto it = _assetBundleDict.find(name);
        return it == _assetBundleDict.end() ? nullptr : &it->second;
    }
    const std::string& AssetbundleRootPath() const { return _assetbundleRootPath; }

protected:
    // The index archive's name for a folder address: the folder's own name here; the game names it itself.
    virtual std::string IndexArchiveName(const std::string& address) const;
    // Whether archive `name` under a file:// `root` is a link leading outside that folder.
    bool RefusedLink(const std::string& root, const std::string& name) const;
    eng::ArchiveCache& Cache();
    // Drops the archive's bytes (assets already taken stay valid for their holders) and re-reads `ready`.
    void Unload(AssetBundleRecord& record);
    std::shared_ptr<const eng::Template> LoadTemplate(const std::string& assetbundle, const std::string& assetname,
                                                      const eng::AssetPtr& asset);
    // The text resources shipped with the game: files of the shipped assets folder.
    static std::optional<std::string> LoadTextResource(const std::string& name);

    std::map<std::string, AssetBundleRecord> _assetBundleDict;
    std::optional<eng::ArchiveIndex> _manifest;
    std::string _assetbundleRootPath;
    int _manifestVersion = -1;
    std::list<AssetBundleDownload> _downloadList;
    bool _downloading = false;
    float _downloadTimeout = 0;

private:
    template <typename... A>
    void IndexFault(std::string_view fmt, A&&... args) {
        _indexError = eng::Format(fmt, std::forward<A>(args)...);
        Log::Error("{0}", _indexError);
    }
    eng::Task DownloadWorker(int generation);
    eng::Task LoadFromArchive(eng::AssetArchivePtr archive, std::string assetname,
                              std::function<void(eng::AssetPtr)> callback);

    std::unique_ptr<eng::ArchiveCache> _cache;
    std::string _cacheFolder;
    std::string _indexError;
    eng::TransferOptions _transferOptions;
    eng::TaskHandle _worker;
    int _workerGeneration = 0;
    int _nextDownloadId = 0;
    // Templates parsed from loaded archives, by archive name and asset path.
    std::map<std::pair<std::string, std::string>, std::shared_ptr<const eng::Template>> _templates;
};

}  // namespace cq
