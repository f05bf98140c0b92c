/*
 * Forwards file operations to a cloud bridge and matches the bridge's later messages to the
 * callbacks waiting for them. Each operation with a callback first goes into the pending list of
 * its kind, then to the bridge; the answer comes back through Receive and Complete, or Tick ends
 * the wait with a time-out. Without a bridge, the first operation builds one from the cloud
 * settings. The pending lists are shared by callers and altered from inside callbacks, so entries
 * leave a list before their callback runs.
 */
#include "game/save/iCloudFileManager.h"

#include "engine/scene/GameObject.h"
#include "game/frame/Log.h"
#include "game/save/CloudSettings.h"
#include "game/save/StoreCloudBridge.h"

namespace cq {

iCloudFileManager::iCloudFileManager() = default;

iCloudFileManager::~iCloudFileManager() {
    if (__inst == this) __inst = nullptr;
}

// The pointer is set by Init and not here, so the new component's Init must have run before the
// return.
iCloudFileManager* iCloudFileManager::Instance() {
    if (!__inst) {
        eng::GameObject* o = eng::GameObject::Create("iCloudFileManager");
        o->AddComponent<iCloudFileManager>();
    }
    return __inst;
}

void iCloudFileManager::Init(ElementPool* pool) {
    BehaviourEx::Init(pool);
    // The first manager keeps the role; a second one, such as a tool's own, does not displace it.
    // The destructor and Release therefore clear the pointer only when it is their own.
    if (!__inst) __inst = this;
}

void iCloudFileManager::Release() {
    if (__inst == this) __inst = nullptr;
    BehaviourEx::Release();
}

void iCloudFileManager::LocalUpdate(float deltaTime) {
    BehaviourEx::LocalUpdate(deltaTime);
    Tick(deltaTime);
}

// Operations already pending stay in their lists and end by time-out unless the new bridge answers
// them. A null bridge is accepted: the next operation then builds one from the settings. The
// receiver holds a bare `this`, so a bridge that is shared elsewhere must not call it once the
// manager is gone.
void iCloudFileManager::SetBridge(std::shared_ptr<CloudBridge> bridge) {
    _bridge = std::move(bridge);
    if (_bridge) _bridge->SetReceiver([this](const std::string& method, const std::string& message) { Receive(method, message); });
}

CloudBridge& iCloudFileManager::BridgeOrDefault() {
    if (!_bridge) {
        CloudSettings settings;
        std::string error;
        if (CloudSettings::Load(settings, error)) {
            SetBridge(settings.MakeBridge());
        } else {
            Log::Error("the cloud is unavailable: {0}", error);
            // Kept as the bridge from here on, so the settings are not loaded again, nor the error
            // logged again, at each call.
            SetBridge(std::make_shared<NoCloudBridge>());
        }
    }
    return *_bridge;
}

void iCloudFileManager::Pend(std::vector<OperationCallback>& pending, const std::string& filename, bool icloud,
                             Callback callback, float timeout) {
    // Without a callback there is nobody to tell, so no entry is made; the operation itself still
    // goes ahead.
    if (callback) pending.push_back({filename, icloud, timeout, std::move(callback)});
}

bool iCloudFileManager::CloudEnabled() { return BridgeOrDefault().CloudEnabled(); }

void iCloudFileManager::RemoveFile(const std::string& filename, bool cloud, Callback callback, float timeout) {
    // Pended before the call, here and in the operations below, so that a bridge answering at once
    // already finds the entry.
    Pend(_removeFileCallbacks, filename, cloud, std::move(callback), timeout);
    BridgeOrDefault().RemoveFile(filename, cloud);
}

void iCloudFileManager::LocalToCloud(const std::string& filename, Callback callback, float timeout) {
    // The flag is part of the key Complete matches: false for this upload, true for the two
    // downloads below. An answer carrying the other value leaves the entry waiting until its
    // time-out.
    Pend(_local2CloudCallbacks, filename, false, std::move(callback), timeout);
    BridgeOrDefault().LocalToCloud(filename);
}

void iCloudFileManager::CloudToLocal(const std::string& filename, Callback callback, float timeout) {
    Pend(_cloud2LocalCallbacks, filename, true, std::move(callback), timeout);
    BridgeOrDefault().CloudToLocal(filename);
}

void iCloudFileManager::DownloadFile(const std::string& filename, Callback callback, float timeout) {
    Pend(_downloadFileCallbacks, filename, true, std::move(callback), timeout);
    BridgeOrDefault().DownloadFile(filename);
}

void iCloudFileManager::WriteFile(const std::string& filename, bool cloud, const std::string& buffer, int length,
                                  Callback callback, float timeout) {
    Pend(_writeFileCallbacks, filename, cloud, std::move(callback), timeout);
    // Clamps the length to the buffer: of 10 bytes, length 4 writes 4, length 20 writes 10 and
    // length -1 writes an empty text.
    const std::size_t n = length < 0 ? 0 : std::min(buffer.size(), static_cast<std::size_t>(length));
    BridgeOrDefault().WriteFile(filename, cloud, buffer.substr(0, n));
}

bool iCloudFileManager::FileExists(const std::string& filename, bool cloud) { return BridgeOrDefault().FileExists(filename, cloud); }
int iCloudFileManager::GetFileSize(const std::string& filename, bool cloud) { return BridgeOrDefault().GetFileSize(filename, cloud); }
int iCloudFileManager::ReadFile(const std::string& filename, bool cloud, std::string& buffer) {
    return BridgeOrDefault().ReadFile(filename, cloud, buffer);
}

void iCloudFileManager::StartQuery(const std::string& pattern, float interval) { BridgeOrDefault().StartQuery(pattern, interval); }

void iCloudFileManager::StopQuery() {
    // Drops the callbacks of every registrant, and StartQuery does not bring them back; they must
    // be registered again.
    _queryCallbacks.clear();
    BridgeOrDefault().StopQuery();
}

int iCloudFileManager::RegisterQueryCallback(QueryCallback callback) {
    _queryCallbacks.emplace_back(_nextQueryId, std::move(callback));
    // Ids count up from 1 and are not reused after an unregistration or StopQuery, so an old id
    // cannot remove a newer callback.
    return _nextQueryId++;
}

void iCloudFileManager::UnregisterQueryCallback(int id) {
    for (auto it = _queryCallbacks.begin(); it != _queryCallbacks.end(); ++it)
        if (it->first == id) {
            // The erase invalidates the iterator, hence the return at once. An unknown id falls
            // through the loop without effect.
            _queryCallbacks.erase(it);
            return;
        }
}

// No value means that the bridge gave no text or that its text did not parse; the log tells which.
std::optional<std::vector<FileStatus>> iCloudFileManager::GetFileStatus() {
    const std::string text = BridgeOrDefault().GetFileStatus();
    if (text.empty()) {
        Log::Debug("no file status received.");
        return std::nullopt;
    }
    std::vector<FileStatus> list;
    std::string error;
    if (!CloudSignal::ParseStatus(text, list, error)) {
        Log::Warn("the cloud bridge's file status is refused: {0}", error);
        return std::nullopt;
    }
    return list;
}

void iCloudFileManager::AdoptCloudVersion(const std::string& filename) { BridgeOrDefault().AdoptCloudVersion(filename); }

// Because of the copy, a callback unregistered during the round is still called in it, and one
// registered during the round waits for the next report.
void iCloudFileManager::TellQuery() {
    // A callback may unregister itself or others; walk a copy.
    const auto callbacks = _queryCallbacks;
    for (const auto& [id, callback] : callbacks)
        if (callback) callback();
}

void iCloudFileManager::Receive(const std::string& method, const std::string& message) {
    if (method == "onRemoveFile") onRemoveFile(message);
    else if (method == "onWriteFile") onWriteFile(message);
    else if (method == "onLocal2Cloud") onLocal2Cloud(message);
    else if (method == "onCloud2Local") onCloud2Local(message);
    else if (method == "onDownloadFile") onDownloadFile(message);
    else if (method == "onQueryFinished" || method == "onQueryUpdate") TellQuery();
    else Log::Warn("the cloud bridge called an unknown method; ignored");
}

// A message settles at most one entry, found by file name and cloud flag; if several match, the
// one added last. A message with no match is dropped silently, as when its entry has timed out.
void iCloudFileManager::Complete(std::vector<OperationCallback>& pending, const std::string& msg) {
    OperationSignal signal;
    std::string error;
    if (!CloudSignal::Parse(msg, signal, error)) {
        Log::Warn("a message of the cloud bridge is refused: {0}", error);
        return;
    }
    for (std::size_t i = pending.size(); i-- > 0;) {
        if (pending[i].filename != signal.document || pending[i].icloud != signal.cloud) continue;
        // Moved out and erased before the call, since the callback may start another operation and
        // so reallocate this list.
        Callback callback = std::move(pending[i].callback);
        pending.erase(pending.begin() + static_cast<std::ptrdiff_t>(i));
        callback(signal.result, signal.error);
        return;
    }
}

void iCloudFileManager::Tick(float deltaTime) {
    // Uses the bridge only if there is one, so ticking alone does not load the settings. Polling
    // comes before the ageing, so an answer delivered by this Poll wins over a time-out due in the
    // same tick.
    if (_bridge) {
        _bridge->Poll();
        if (auto* store = dynamic_cast<StoreCloudBridge*>(_bridge.get()))
            for (const std::string& m : store->TakeMessages()) Log::Warn("cloud: {0}", m);
    }
    for (auto* pending : {&_removeFileCallbacks, &_local2CloudCallbacks, &_cloud2LocalCallbacks, &_downloadFileCallbacks,
                          &_writeFileCallbacks}) {
        // Walks backwards, so an erase does not shift the entries still to visit, and an entry
        // appended by a callback is not aged in this pass.
        for (std::size_t i = pending->size(); i-- > 0;) {
            // A callback may have settled other entries of this list and shortened it below the
            // index.
            if (i >= pending->size()) continue;
            (*pending)[i].timeout -= deltaTime;
            // With ticks of 0.5, a time-out of 1.0 goes to 0.5 and then 0, and expires on the
            // second tick. One of 0 or less expires on the next tick.
            if ((*pending)[i].timeout > 0) continue;
            Callback callback = std::move((*pending)[i].callback);
            pending->erase(pending->begin() + static_cast<std::ptrdiff_t>(i));
            callback(false, Error::TimeOut);
        }
    }
}

}  // namespace cq
