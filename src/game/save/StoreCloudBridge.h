// The cloud bridge over a store (a folder or a WebDAV server). One worker thread runs the operations in
// the order asked and watches the documents' status; the frame collects the answers in Poll. The local
// files are in the data folder; a downloaded cloud copy is kept in a folder of its own until read. The
// version of each cloud copy this device last read or wrote is remembered across runs, and a write to the
// cloud goes through only over that version: a copy another device wrote meanwhile is a conflict, never
// overwritten. The refused bytes are then kept beside it ("NAME.conflict-STAMP") and the status reports
// the conflict.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

#include "game/save/CloudBridge.h"
#include "game/save/CloudSignal.h"
#include "game/save/CloudStore.h"

namespace cq {

class StoreCloudBridge final : public CloudBridge {
public:
    struct Folders {
        std::string local;     // the game's own files
        std::string download;  // the downloaded cloud copies
        std::string versions;  // the file of remembered versions
    };

    StoreCloudBridge(std::unique_ptr<CloudStore> store, Folders folders);
    ~StoreCloudBridge() override;
    StoreCloudBridge(const StoreCloudBridge&) = delete;
    StoreCloudBridge& operator=(const StoreCloudBridge&) = delete;

    bool CloudEnabled() override { return true; }
    void RemoveFile(const std::string& filename, bool cloud) override;
    void LocalToCloud(const std::string& filename) override;
    void CloudToLocal(const std::string& filename) override;
    void DownloadFile(const std::string& filename) override;
    void WriteFile(const std::string& filename, bool cloud, const std::string& bytes) override;
    bool FileExists(const std::string& filename, bool cloud) override;
    int GetFileSize(const std::string& filename, bool cloud) override;
    int ReadFile(const std::string& filename, bool cloud, std::string& buffer) override;
    void StartQuery(const std::string& pattern, float interval) override;
    void StopQuery() override;
    std::string GetFileStatus() override;
    void AdoptCloudVersion(const std::string& filename) override;
    void Poll() override;

    // What went wrong since the last call, for the log (never a password).
    std::vector<std::string> TakeMessages();
    std::string Describe() const { return _store->Describe(); }

private:
    struct Watched {
        CloudStat stat;
        bool reported = false;
        bool uploading = false;
        bool downloading = false;
    };

    std::unique_ptr<CloudStore> _store;
    Folders _folders;
    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<std::function<void()>> _jobs;
    std::vector<std::pair<std::string, std::string>> _answers;
    std::vector<std::string> _messages;
    std::map<std::string, std::string> _versions;  // document -> version last read or written here
    std::set<std::string> _conflicts;              // documents whose write here was refused, until resolved
    std::string _pattern;
    float _interval = 0;
    bool _queryStarted = false;
    bool _queryAnswered = false;
    std::chrono::steady_clock::time_point _nextQuery;
    Watched _watched;
    bool _stop = false;
    std::thread _worker;

    void Run();
    void Queue(std::function<void()> job);
    void Reply(const char* method, const char* operation, const std::string& filename, bool cloud, bool result,
               CloudError error, const std::string& why = "");
    // Writes to the cloud over the remembered version; answers through `method`.
    // `side`: the side the answer names, the one the caller asked about (the cloud for a write, this
    // device for a move of the local file).
    void Upload(const char* method, const char* operation, const std::string& filename, const std::string& bytes,
                bool side);
    void Query();
    void Remember(const std::string& filename, const std::optional<std::string>& version);
    void LoadVersions();
    std::string LocalPath(const std::string& filename) const { return _folders.local + "/" + filename; }
    std::string DownloadPath(const std::string& filename) const { return _folders.download + "/" + filename; }
};

}  // namespace cq
