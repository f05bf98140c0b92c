/*
 * Reads an archive index into one record per archive, then loads archives one at a time and serves
 * assets and parsed templates from them. StartDownloadInfo has to finish first, since names,
 * hashes and the root path come from it. DownloadAssetBundle appends to a queue, a single
 * DownloadWorker task loads its head through the cache, and the requester's callback decides
 * whether the entry is dropped, retried or held. LoadAsset and LoadAssetAsync answer from the same
 * records. ResetAll clears this state and raises the generation number by which a suspended worker
 * finds out that it is stale.
 */
#include "game/assets/BaseAssetBundlesManager.h"

#include <filesystem>
#include <vector>

#include "engine/archive/ArchivePath.h"
#include "engine/archive/Transfer.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Device.h"
#include "engine/platform/Folders.h"
#include "game/frame/Log.h"

namespace cq {

namespace {

// Local paths become file addresses; an address that already names its scheme stays as it is.
std::string WithScheme(const std::string& address) {
    if (address.find("://") != std::string::npos) return address;
    return eng::FileAddress(address);
}

// Trailing slashes go first, otherwise "/data/bundles/" would give an empty name instead of
// "bundles".
std::string LastComponent(const std::string& address) {
    std::string trimmed = address;
    while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
    size_t slash = trimmed.find_last_of('/');
    return slash == std::string::npos ? trimmed : trimmed.substr(slash + 1);
}

std::string Join(const std::string& root, const std::string& name) {
    if (!root.empty() && root.back() == '/') return root + name;
    return root + "/" + name;
}

// Archives are read from their folder only: a link that leads elsewhere could hand the game any file.
constexpr const char* kOutsideLink = "the archive is a link leading outside its folder";

}  // namespace

std::string BaseAssetBundlesManager::IndexArchiveName(const std::string& address) const { return LastComponent(address); }

// Only a root that maps to a local folder can be refused; for other addresses LocalPathOf gives
// nothing and the answer is false.
bool BaseAssetBundlesManager::RefusedLink(const std::string& root, const std::string& name) const {
    auto folder = eng::LocalPathOf(root);
    return folder && eng::LeadsOutside(*folder, name);
}

// Every wait on a condition below is a named awaiter: g++ 12 destroys a capturing lambda twice when it is
// a temporary inside a co_await expression.

void BaseAssetBundlesManager::Init(ElementPool* pool) {
    BehaviourEx::Init(pool);
    // Release resets as well; doing it here too means that an empty start does not depend on
    // Release having run.
    ResetAll();
}

void BaseAssetBundlesManager::Release() {
    ResetAll();
    BehaviourEx::Release();
}

// The index is stored only after the records are filled, and ResetAll clears both together, so
// true also means that the records are there.
bool BaseAssetBundlesManager::IsInited() const { return _manifest.has_value(); }

void BaseAssetBundlesManager::SetCacheFolder(std::string folder) {
    _cacheFolder = std::move(folder);
    // Drops the cache object built for the former folder; the next call of Cache() builds one for
    // the new folder.
    _cache.reset();
}

eng::ArchiveCache& BaseAssetBundlesManager::Cache() {
    if (!_cache) {
        std::string folder =
            _cacheFolder.empty() ? (std::filesystem::path(eng::Folders::Cache()) / "assetbundles").string() : _cacheFolder;
        _cache = std::make_unique<eng::ArchiveCache>(folder);
    }
    return *_cache;
}

std::optional<std::string> BaseAssetBundlesManager::LoadTextResource(const std::string& name) {
    std::string text;
    if (!eng::AtomicFile::Read((std::filesystem::path(eng::Folders::Assets()) / name).string(), text))
        return std::nullopt;
    return text;
}

// Answers for requests queued without a callback. Abort empties the whole queue and is given for
// no network and no space, which would stop the following archives too; Skip gives up this one
// archive only.
DownloadResponse BaseAssetBundlesManager::DefaultResponse(const std::string&, DownloadResult result,
                                                          const std::string&) {
    switch (result) {
    case DownloadResult::Success: return DownloadResponse::Continue;
    case DownloadResult::NoNetwork: return DownloadResponse::Abort;
    case DownloadResult::CanNotConnect: return DownloadResponse::Retry;
    case DownloadResult::NotAvilableName: return DownloadResponse::Skip;
    case DownloadResult::NoEnoughSpace: return DownloadResponse::Abort;
    case DownloadResult::AlreadyLoaded: return DownloadResponse::Continue;
    case DownloadResult::Unknown: return DownloadResponse::Skip;
    }
    return DownloadResponse::Skip;
}

// The order of the tests matters. An archive served without error while offline is still a
// Success, because the network is looked at only when there is an error text. An error containing
// "404" gives CanNotConnect when online but NoNetwork when offline, and an online error with none
// of the listed codes gives Unknown.
DownloadResult BaseAssetBundlesManager::ClassifyResult(const std::string& error, bool cached, bool networkReachable) {
    if (error.empty()) return cached ? DownloadResult::Success : DownloadResult::NoEnoughSpace;
    if (!networkReachable) return DownloadResult::NoNetwork;
    for (const char* code : {"400", "401", "402", "403", "404", "405"})
        if (error.find(code) != std::string::npos) return DownloadResult::CanNotConnect;
    return DownloadResult::Unknown;
}

void BaseAssetBundlesManager::ResetAll() {
    _worker.Stop();
    // A reset can come from inside a callback that the worker itself is running; the raised
    // generation makes the worker's live() false once that callback returns.
    ++_workerGeneration;
    _downloading = false;
    _downloadList.clear();
    _downloadTimeout = 0;
    _manifestVersion = -1;
    _manifest.reset();
    for (auto& [name, record] : _assetBundleDict) {
        if (record.assetbundle) {
            Log::Debug("unloading asset bundle {0}...", name);
            record.assetbundle->Unload();
        }
    }
    _assetBundleDict.clear();
    // Templates are keyed by archive name and asset path, so one kept here would be handed out for
    // a newly read archive of the same name. Holders of a template keep it through their own
    // pointer.
    _templates.clear();
}

void BaseAssetBundlesManager::Unload(AssetBundleRecord& record) {
    // A record without a loaded archive is left as it is, `ready` included. The worker can
    // therefore call this after a failed transfer, whose record it has just updated.
    if (!record.assetbundle) return;
    record.assetbundle->Unload();
    record.ready = Cache().IsCached(record.name, eng::ArchiveCache::KeyOf(record.hash));
    record.assetbundle.reset();
}

// Every failure leaves through IndexFault before ResetAll is reached, so the earlier index and
// records stay in use until a new index has been parsed. The strings are taken by value because
// the task outlives the call, and references to the caller's temporaries would dangle after the
// first wait.
eng::Task BaseAssetBundlesManager::StartDownloadInfo(std::string address, int version, std::string extraAddress,
                                                     bool extraFromResources) {
    _indexError.clear();
    std::optional<std::map<std::string, AssetBundleExtraInfo>> extra;
    if (!extraAddress.empty()) {
        std::string text;
        if (extraFromResources) {
            auto resource = LoadTextResource(extraAddress);
            if (!resource) {
                IndexFault("Can not Load text from {0}", extraAddress);
                co_return;
            }
            text = std::move(*resource);
        } else {
            auto transfer = std::make_shared<eng::Transfer>(WithScheme(extraAddress), _transferOptions);
            eng::Until received([transfer] { return transfer->IsDone(); });
            co_await received;
            if (!transfer->Error().empty()) {
                IndexFault("error {1} occurs when trying to get content from {0}", extraAddress, transfer->Error());
                co_return;
            }
            text = transfer->TakeBytes();
        }
        std::vector<std::string> faults;
        extra = AssetBundleExtraInfo::Parse(text, faults);
        // Faulty lines are logged but do not end the reading; the one entry that must be present
        // is the index archive's own, checked below.
        for (const auto& fault : faults) Log::Error("{0}: {1}", extraAddress, fault);
    }

    const std::string root = WithScheme(address);
    const std::string manifestName = IndexArchiveName(address);
    const std::string manifestPath = Join(root, manifestName);
    std::uint32_t crc = 0;
    if (extra) {
        auto line = extra->find(manifestName);
        if (line == extra->end()) {
            IndexFault("Cant not find extra information of {0}", manifestName);
            co_return;
        }
        crc = line->second.crc;
    }

    if (RefusedLink(root, manifestName)) {
        IndexFault("error {0} occurs when trying to download asset bundle {1} with version {2}", kOutsideLink,
                   manifestPath, version);
        co_return;
    }
    // The index archive is cached by the version number, since the hashes that identify the other
    // archives are known only once this one has been read.
    auto request = Cache().Load(manifestPath, manifestName, version, crc, _transferOptions);
    eng::Until loaded([request] { return request->Poll(); });
    co_await loaded;
    if (!request->Error().empty()) {
        IndexFault("error {0} occurs when trying to download asset bundle {1} with version {2}", request->Error(),
                   manifestPath, version);
        co_return;
    }
    std::string error;
    auto indexAsset = request->Archive()->LoadAsset(eng::ArchiveIndex::kEntryName, error);
    auto index = indexAsset ? eng::ArchiveIndex::Parse(indexAsset->Text(), manifestName, error) : std::nullopt;
    if (!index) {
        // A damaged index leaves the manager as it was, not inited.
        IndexFault("error {0} occurs when trying to read the index of asset bundle {1}", error, manifestPath);
        co_return;
    }

    // Nothing suspends from here to the end, so no other task sees half-filled records. Requests
    // still queued are dropped by the reset without an answer, so archives should be queued after
    // IsInited has turned true.
    ResetAll();
    AssetBundleRecord manifestRecord;
    manifestRecord.name = manifestName;
    manifestRecord.ready = true;
    manifestRecord.assetbundle = request->Archive();
    // The index archive gets a record of its own, loaded from the start, so its assets can be
    // taken like those of the listed archives.
    _assetBundleDict[manifestName] = std::move(manifestRecord);

    for (const auto& entry : index->Archives()) {
        auto old = _assetBundleDict.find(entry.name);
        if (old != _assetBundleDict.end()) {
            Log::Warn("multiple add asset bundle info {0}", entry.name);
            // For a name listed twice the later entry wins. Only the index archive can be loaded
            // at this point, so this matters when the index lists the index archive's own name.
            if (old->second.assetbundle) old->second.assetbundle->Unload();
        }
        AssetBundleRecord record;
        record.name = entry.name;
        record.hash = entry.hash;
        record.ready = Cache().IsCached(entry.name, eng::ArchiveCache::KeyOf(entry.hash));
        _assetBundleDict[entry.name] = std::move(record);
    }
    if (extra) {
        // Going through the records means that extra lines for unlisted archives are ignored. A
        // record without a line keeps no extra information, and the worker then passes a checksum
        // of 0.
        for (auto& [name, record] : _assetBundleDict) {
            auto line = extra->find(name);
            if (line != extra->end()) record.extra = line->second;
        }
    }
    _manifest = std::move(index);
    _manifestVersion = version;
    _assetbundleRootPath = root;
}

void BaseAssetBundlesManager::DownloadAssetBundle(const std::string& name, DownloadCallback callback) {
    AssetBundleDownload d;
    d.name = name;
    d.path = Join(_assetbundleRootPath, name);
    d.callback = std::move(callback);
    // The same name may be queued twice, so the worker recognises its entry by this number after a
    // wait or a callback, not by name.
    d.id = ++_nextDownloadId;
    _downloadList.push_back(std::move(d));
    if (!_downloading) {
        // The flag has to be set before the task starts, because live() reads it and the worker
        // would otherwise end at once. The worker stays on when the queue runs empty, so a new one
        // is needed only for the first request and after an abort or a reset.
        _downloading = true;
        _worker = StartTask(DownloadWorker(_workerGeneration));
    }
}

eng::Task BaseAssetBundlesManager::DownloadWorker(int generation) {
    // A reset (or a newer worker) makes this one stale; it then ends at its next step.
    auto live = [this, generation] { return _downloading && generation == _workerGeneration; };
    while (live()) {
        // _downloadTimeout is the wait before the next round: 3 seconds after Retry, while a
        // negative value, set by Pause, means one frame and is kept until a response changes it.
        if (_downloadTimeout < 0) {
            co_await eng::NextFrame();
        } else {
            co_await eng::Seconds(_downloadTimeout);
            _downloadTimeout = 0;
        }
        if (!live()) break;
        if (_downloadList.empty()) continue;

        AssetBundleDownload& head = _downloadList.front();
        // The number and the name are copied because a reset during the wait below destroys the
        // entry, and with it what `head` refers to. After a wait the code goes back to the front
        // of the list and compares the number.
        const int headId = head.id;
        const std::string name = head.name;
        DownloadResult result;
        std::string error;
        auto found = _assetBundleDict.find(name);
        if (found == _assetBundleDict.end()) {
            result = DownloadResult::NotAvilableName;
        } else if (found->second.assetbundle) {
            result = DownloadResult::AlreadyLoaded;
        } else {
            const eng::Hash128 hash = found->second.hash;
            const std::uint32_t crc = found->second.extra ? found->second.extra->crc : 0;
            std::shared_ptr<eng::ArchiveRequest> request;
            if (RefusedLink(_assetbundleRootPath, name)) {
                // Without a request the record ends up with no archive, and this text is
                // classified as Unknown when the network is reachable, which DefaultResponse
                // skips.
                error = kOutsideLink;
            } else {
                // A request left from a paused round is used again; Retry clears it, so that the
                // next round starts a fresh load.
                if (!head.www) head.www = Cache().Load(head.path, name, hash, crc, _transferOptions);
                request = head.www;
                eng::Until transferred([request] { return request->Poll(); });
                co_await transferred;
                if (!live() || _downloadList.empty() || _downloadList.front().id != headId) continue;
                error = request->Error();
            }
            if (!error.empty())
                Log::Error("error {0} occurs when trying to download asset bundle {1} with hash {2}", error,
                           _downloadList.front().path, hash.ToString());
            const bool cached = Cache().IsCached(name, eng::ArchiveCache::KeyOf(hash));
            auto record = _assetBundleDict.find(name);
            if (record != _assetBundleDict.end()) {
                // What the cache holds now, not what was hoped for: a failed transfer leaves nothing cached.
                record->second.ready = cached;
                record->second.assetbundle = request ? request->Archive() : nullptr;
            }
            result = ClassifyResult(error, cached, eng::Device::IsNetworkReachable());
        }

        // Called through a copy, since a callback that resets the manager clears the list and
        // would destroy the function object while it runs.
        DownloadCallback callback = _downloadList.front().callback;
        DownloadResponse response = callback ? callback(name, result, error) : DefaultResponse(name, result, error);
        // The callback may have reset the manager or queued more; act only on the request it answered.
        if (!live() || _downloadList.empty() || _downloadList.front().id != headId) continue;
        // Looked up only now, because the callback may have changed the map and left an earlier
        // iterator invalid.
        auto record = _assetBundleDict.find(name);
        // Retry, Skip and Abort unload the archive even if it loaded well; a callback that wants
        // to keep it has to answer Continue or Pause.
        switch (response) {
        case DownloadResponse::Continue:
            _downloadList.pop_front();
            _downloadTimeout = 0;
            break;
        case DownloadResponse::Retry:
            if (record != _assetBundleDict.end()) Unload(record->second);
            _downloadList.front().www.reset();
            _downloadTimeout = 3;
            break;
        case DownloadResponse::Skip:
            if (record != _assetBundleDict.end()) Unload(record->second);
            _downloadList.pop_front();
            break;
        case DownloadResponse::Abort:
            if (record != _assetBundleDict.end()) Unload(record->second);
            // The other waiting requests go too, without their callbacks being called. With the
            // flag down this worker ends, and the next DownloadAssetBundle starts another.
            _downloadList.clear();
            _downloading = false;
            break;
        case DownloadResponse::Pause:
            // The head keeps its place and the loop comes round each frame, so the callback is
            // asked again until it answers otherwise. An archive that did load is then reported as
            // AlreadyLoaded.
            _downloadTimeout = -1;
            break;
        }
    }
    // A stale worker must not clean up: the queue and the flag may already belong to its
    // successor.
    if (generation == _workerGeneration) {
        _downloadList.clear();
        _downloading = false;
    }
}

bool BaseAssetBundlesManager::IsLoaded(const std::string& name) const {
    auto it = _assetBundleDict.find(name);
    return it != _assetBundleDict.end() && it->second.assetbundle;
}

bool BaseAssetBundlesManager::HasAsset(const std::string& assetbundle, const std::string& assetname) const {
    auto it = _assetBundleDict.find(assetbundle);
    return it != _assetBundleDict.end() && it->second.assetbundle && it->second.assetbundle->Contains(assetname);
}

eng::AssetPtr BaseAssetBundlesManager::LoadAsset(const std::string& assetbundle, const std::string& assetname) {
    auto it = _assetBundleDict.find(assetbundle);
    if (it == _assetBundleDict.end()) {
        Log::Info("Can not find AssetBundle {0}", assetbundle);
        return nullptr;
    }
    if (!it->second.assetbundle) {
        Log::Info("AssetBundle {0} is not loaded.", assetbundle);
        return nullptr;
    }
    std::string error;
    auto asset = it->second.assetbundle->LoadAsset(assetname, error);
    if (!asset) Log::Warn("Can not load asset {0} from AssetBundle {1}: {2}", assetname, assetbundle, error);
    return asset;
}

// For an archive that is unknown, or neither loaded nor cached, the callback runs with no asset
// before this call returns, so the caller's state must be ready by then. An empty callback makes
// the whole call do nothing.
void BaseAssetBundlesManager::LoadAssetAsync(const std::string& assetbundle, const std::string& assetname,
                                             std::function<void(eng::AssetPtr)> callback) {
    if (!callback) return;
    auto it = _assetBundleDict.find(assetbundle);
    if (it == _assetBundleDict.end()) {
        Log::Info("Can not find AssetBundle {0}", assetbundle);
        callback(nullptr);
        return;
    }
    if (it->second.assetbundle) {
        StartTask(LoadFromArchive(it->second.assetbundle, assetname, std::move(callback)));
        return;
    }
    if (!it->second.ready) {
        Log::Info("AssetBundle {0} is not loaded.", assetbundle);
        callback(nullptr);
        return;
    }
    // Held in the cache: load the archive through the queue, then the asset. Whatever the archive's
    // result, the caller hears back exactly once and the queue does not retry on its behalf.
    DownloadAssetBundle(assetbundle, [this, assetname, callback](const std::string& name, DownloadResult,
                                                                 const std::string&) {
        auto record = _assetBundleDict.find(name);
        if (record != _assetBundleDict.end() && record->second.assetbundle) {
            // Continue takes the entry off the queue while the asset is still being read, so the
            // next archive need not wait for it.
            StartTask(LoadFromArchive(record->second.assetbundle, assetname, callback));
            return DownloadResponse::Continue;
        }
        Log::Info("AssetBundle {0} is not loaded.", name);
        callback(nullptr);
        return DownloadResponse::Skip;
    });
}

// The task holds its own archive pointer and never goes back to the record, which may be replaced
// or removed while it waits.
eng::Task BaseAssetBundlesManager::LoadFromArchive(eng::AssetArchivePtr archive, std::string assetname,
                                                   std::function<void(eng::AssetPtr)> callback) {
    auto request = archive->LoadAssetAsync(assetname);
    eng::Until loaded([request] { return request->Poll(); });
    co_await loaded;
    callback(request->Asset());
}

// Parses once per archive name and asset path, and later calls share the result. A failed parse is
// not stored, so the next call parses and logs again.
std::shared_ptr<const eng::Template> BaseAssetBundlesManager::LoadTemplate(const std::string& assetbundle,
                                                                         const std::string& assetname,
                                                                         const eng::AssetPtr& asset) {
    // Tested before the lookup, so a template parsed earlier is not handed out when its asset
    // could not be had, for instance because the archive has been unloaded.
    if (!asset) return nullptr;
    auto key = std::make_pair(assetbundle, assetname);
    auto it = _templates.find(key);
    if (it != _templates.end()) return it->second;
    std::vector<std::string> errors;
    auto parsed = eng::Template::Parse(asset->Text(), assetbundle + ":" + assetname, errors);
    for (const auto& e : errors) Log::Error("{0}", e);
    if (parsed) _templates.emplace(key, parsed);
    return parsed;
}

}  // namespace cq
