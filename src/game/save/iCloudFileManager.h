// The game's side of the cloud bridge: it forwards file operations, keeps each caller's callback until
// the bridge answers or the time-out passes, relays the bridge's periodic status reports to the query
// callbacks and reads the bridge's messages (refusing, with one log line, any that do not parse). In the
// game it is the object "iCloudFileManager" that ticks once a frame; tools own one and call Tick.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/frame/BehaviourEx.h"
#include "game/save/CloudBridge.h"
#include "game/save/CloudSignal.h"

namespace cq {

class iCloudFileManager final : public BehaviourEx {
public:
    using Error = CloudError;
    using Callback = std::function<void(bool success, Error error)>;
    using QueryCallback = std::function<void()>;

    struct OperationCallback {
        std::string filename;
        bool icloud = false;
        float timeout = 0;
        Callback callback;
    };

    iCloudFileManager();
    ~iCloudFileManager() override;

    // The one in the game: made on first use over the bridge the cloud settings name.
    static iCloudFileManager* Instance();
    // The one in the game if it was made, without making it.
    static iCloudFileManager* Current() { return __inst; }
    void Init(ElementPool* pool) override;
    void Release() override;
    void LocalUpdate(float deltaTime) override;

    // Replaces the bridge (the cloud settings changed, or a tool or test brings its own).
    void SetBridge(std::shared_ptr<CloudBridge> bridge);
    CloudBridge* Bridge() const { return _bridge.get(); }

    bool CloudEnabled();
    void RemoveFile(const std::string& filename, bool cloud, Callback callback, float timeout);
    void LocalToCloud(const std::string& filename, Callback callback, float timeout);
    void CloudToLocal(const std::string& filename, Callback callback, float timeout);
    void DownloadFile(const std::string& filename, Callback callback, float timeout);
    void WriteFile(const std::string& filename, bool cloud, const std::string& buffer, int length, Callback callback,
                   float timeout);
    bool FileExists(const std::string& filename, bool cloud);
    int GetFileSize(const std::string& filename, bool cloud);
    int ReadFile(const std::string& filename, bool cloud, std::string& buffer);
    void StartQuery(const std::string& pattern, float interval);
    void StopQuery();
    int RegisterQueryCallback(QueryCallback callback);
    void UnregisterQueryCallback(int id);
    std::optional<std::vector<FileStatus>> GetFileStatus();
    void AdoptCloudVersion(const std::string& filename);

    // Collects the bridge's answers and ages the pending callbacks by `deltaTime` seconds.
    void Tick(float deltaTime);

    void onRemoveFile(const std::string& msg) { Complete(_removeFileCallbacks, msg); }
    void onWriteFile(const std::string& msg) { Complete(_writeFileCallbacks, msg); }
    void onLocal2Cloud(const std::string& msg) { Complete(_local2CloudCallbacks, msg); }
    void onCloud2Local(const std::string& msg) { Complete(_cloud2LocalCallbacks, msg); }
    void onDownloadFile(const std::string& msg) { Complete(_downloadFileCallbacks, msg); }

private:
    std::shared_ptr<CloudBridge> _bridge;
    std::vector<OperationCallback> _removeFileCallbacks, _local2CloudCallbacks, _cloud2LocalCallbacks,
        _downloadFileCallbacks, _writeFileCallbacks;
    std::vector<std::pair<int, QueryCallback>> _queryCallbacks;
    int _nextQueryId = 1;

    static inline iCloudFileManager* __inst = nullptr;

    CloudBridge& BridgeOrDefault();
    void Receive(const std::string& method, const std::string& message);
    void Complete(std::vector<OperationCallback>& pending, const std::string& msg);
    void Pend(std::vector<OperationCallback>& pending, const std::string& filename, bool icloud, Callback callback,
              float timeout);
    void TellQuery();
};

}  // namespace cq
