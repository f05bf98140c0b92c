// The bridge between the game and a cloud document store. Operations that take time answer later, on
// the frame's thread, through the receiver: the name of the receiving method ("onWriteFile",
// "onRemoveFile", "onLocal2Cloud", "onCloud2Local", "onDownloadFile") with one operation signal in JSON
// ({"operation", "document", "cloud", "result", "error"}), and the status watch through "onQueryFinished"
// (the first report) and "onQueryUpdate" (each later one) with an empty message. FileExists, GetFileSize
// and ReadFile answer at once from what is on the device: the local file, or for the cloud the copy last
// downloaded. A platform without a cloud answers that it is unavailable and reports nothing.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace cq {

class CloudBridge {
public:
    using Receiver = std::function<void(const std::string& method, const std::string& message)>;

    virtual ~CloudBridge() = default;
    void SetReceiver(Receiver receiver) { _receiver = std::move(receiver); }

    virtual bool CloudEnabled() = 0;
    virtual void RemoveFile(const std::string& filename, bool cloud) = 0;
    virtual void LocalToCloud(const std::string& filename) = 0;
    virtual void CloudToLocal(const std::string& filename) = 0;
    virtual void DownloadFile(const std::string& filename) = 0;
    virtual void WriteFile(const std::string& filename, bool cloud, const std::string& bytes) = 0;
    virtual bool FileExists(const std::string& filename, bool cloud) = 0;
    virtual int GetFileSize(const std::string& filename, bool cloud) = 0;
    virtual int ReadFile(const std::string& filename, bool cloud, std::string& buffer) = 0;
    virtual void StartQuery(const std::string& pattern, float interval) = 0;
    virtual void StopQuery() = 0;
    // The status of the watched documents as a JSON array of file statuses; "" when there is none.
    virtual std::string GetFileStatus() = 0;
    // The player chose to replace the cloud copy last reported with this device's: the next write may
    // go over that version (and only that one).
    virtual void AdoptCloudVersion(const std::string& filename) = 0;
    // Delivers the answers that are ready; once a frame.
    virtual void Poll() = 0;

protected:
    void Answer(const std::string& method, const std::string& message) {
        if (_receiver) _receiver(method, message);
    }

private:
    Receiver _receiver;
};

// No cloud on this platform.
class NoCloudBridge final : public CloudBridge {
public:
    bool CloudEnabled() override { return false; }
    void RemoveFile(const std::string& filename, bool cloud) override;
    void LocalToCloud(const std::string& filename) override;
    void CloudToLocal(const std::string& filename) override;
    void DownloadFile(const std::string& filename) override;
    void WriteFile(const std::string& filename, bool cloud, const std::string& bytes) override;
    bool FileExists(const std::string&, bool) override { return false; }
    int GetFileSize(const std::string&, bool) override { return -1; }
    int ReadFile(const std::string&, bool, std::string&) override { return -1; }
    void StartQuery(const std::string&, float) override {}
    void StopQuery() override {}
    std::string GetFileStatus() override { return ""; }
    void AdoptCloudVersion(const std::string&) override {}
    void Poll() override;

private:
    std::vector<std::pair<std::string, std::string>> _answers;
    void Refuse(const char* method, const char* operation, const std::string& filename, bool cloud);
};

}  // namespace cq
