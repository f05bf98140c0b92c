/*
 * Runs cloud and local file operations on one worker thread and hands their outcomes back to the
 * thread that calls Poll. A request checks the document name, queues a job and returns; the job
 * talks to the store or the disk and leaves an answer in _answers. Between jobs the worker asks
 * for the status of the watched document. The queues, versions, conflicts and watch state are
 * shared under _mutex, which is released during store requests and file transfers so that callers
 * do not wait for the network.
 */
#include "game/save/StoreCloudBridge.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/platform/AtomicFile.h"

namespace cq {

namespace {

namespace fs = std::filesystem;

// UTC, so stamps from devices in different time zones sort together. Eight date digits, a hyphen
// and six time digits fill 15 characters of the buffer.
std::string Stamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &tm);
    return text;
}

}  // namespace

StoreCloudBridge::StoreCloudBridge(std::unique_ptr<CloudStore> store, Folders folders)
    : _store(std::move(store)), _folders(std::move(folders)) {
    // Loaded before the worker starts, which is why LoadVersions touches _versions without the
    // lock.
    LoadVersions();
    _worker = std::thread([this] { Run(); });
}

StoreCloudBridge::~StoreCloudBridge() {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // Set under the lock so that the worker cannot miss it between testing its wait condition
        // and going to sleep.
        _stop = true;
    }
    _wake.notify_all();
    // Joined with the lock released, since the worker needs it to finish. A job already running is
    // completed; jobs still queued are dropped.
    if (_worker.joinable()) _worker.join();
}

void StoreCloudBridge::LoadVersions() {
    std::string text;
    if (!eng::AtomicFile::Read(_folders.versions, text)) return;
    // With exceptions turned off, malformed text gives a discarded value, which fails the
    // is_object test below and leaves _versions empty.
    const auto j = nlohmann::json::parse(text, nullptr, false);
    // Versions of another store say nothing about this one.
    if (!j.is_object() || j.value("store", "") != _store->Describe() || !j.contains("versions") || !j["versions"].is_object())
        return;
    for (auto it = j["versions"].begin(); it != j["versions"].end(); ++it)
        if (it->is_string() && CloudStore::ValidName(it.key())) _versions[it.key()] = it->get<std::string>();
}

// Sets the version of a document, or forgets it when `version` is empty, and rewrites the whole
// versions file. It is called from jobs only, so two writes of that file never overlap. It takes
// _mutex itself, so the caller must not hold it. If the write fails, the version still holds in
// memory for this run.
void StoreCloudBridge::Remember(const std::string& filename, const std::optional<std::string>& version) {
    nlohmann::json versions = nlohmann::json::object();
    {
        std::lock_guard<std::mutex> lock(_mutex);
        if (version) _versions[filename] = *version;
        else _versions.erase(filename);
        // Copied under the lock so that the slower file write below can go on without it.
        for (const auto& [name, v] : _versions) versions[name] = v;
    }
    std::string error;
    const nlohmann::json j = {{"store", _store->Describe()}, {"versions", versions}};
    if (!eng::AtomicFile::Write(_folders.versions, j.dump(2) + "\n", error)) {
        std::lock_guard<std::mutex> lock(_mutex);
        _messages.push_back("the cloud versions cannot be remembered: " + error);
    }
}

void StoreCloudBridge::Queue(std::function<void()> job) {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _jobs.push_back(std::move(job));
    }
    _wake.notify_one();
}

// Queues the answer for Poll rather than delivering it here, so it may be called from the worker
// or from a requesting thread. The caller must not hold _mutex, which is not recursive. An empty
// `why` leaves no message for the log.
void StoreCloudBridge::Reply(const char* method, const char* operation, const std::string& filename, bool cloud,
                             bool result, CloudError error, const std::string& why) {
    std::lock_guard<std::mutex> lock(_mutex);
    if (!why.empty()) _messages.push_back(std::string(operation) + " " + filename + ": " + why);
    _answers.emplace_back(method, CloudSignal::Text(operation, filename, cloud, result, error));
}

// Holds the lock except while a job or a query runs, as both take it themselves. Queued jobs go
// before a query that is due, and _stop is tested again after each job.
void StoreCloudBridge::Run() {
    std::unique_lock<std::mutex> lock(_mutex);
    while (!_stop) {
        const bool querying = _queryStarted;
        if (_jobs.empty()) {
            // While a document is watched the sleep ends at the next query time at the latest;
            // otherwise it lasts until there is something to do.
            if (querying) _wake.wait_until(lock, _nextQuery, [this] { return _stop || !_jobs.empty() || !_queryStarted; });
            else _wake.wait(lock, [this] { return _stop || !_jobs.empty() || _queryStarted; });
        }
        if (_stop) break;
        if (!_jobs.empty()) {
            auto job = std::move(_jobs.front());
            _jobs.pop_front();
            lock.unlock();
            job();
            lock.lock();
            continue;
        }
        if (_queryStarted && std::chrono::steady_clock::now() >= _nextQuery) {
            // The next time is set before the query runs, so the interval counts from start to
            // start. An interval of 2.5 gives 2500 ms, and 0 is raised to 50 ms so that the worker
            // does not spin.
            _nextQuery = std::chrono::steady_clock::now() +
                         std::chrono::milliseconds(static_cast<long>(std::max(_interval, 0.05f) * 1000));
            lock.unlock();
            Query();
            lock.lock();
        }
    }
}

void StoreCloudBridge::Query() {
    std::string name;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        name = _pattern;
    }
    const CloudStat stat = _store->Stat(name);
    std::lock_guard<std::mutex> lock(_mutex);
    if (!stat.error.empty()) {
        _messages.push_back("the cloud status of " + name + " cannot be read: " + stat.error);
        // Until a later query succeeds, FileExists falls back to the downloaded copy and
        // GetFileStatus answers an empty string.
        _watched.reported = false;
        return;
    }
    _watched.stat = stat;
    _watched.reported = true;
    if (_pattern != name) return;
    // The first successful query after StartQuery answers onQueryFinished, later ones
    // onQueryUpdate. A failed query gives no answer and does not use up the first.
    _answers.emplace_back(_queryAnswered ? "onQueryUpdate" : "onQueryFinished", "");
    _queryAnswered = true;
}

void StoreCloudBridge::Upload(const char* method, const char* operation, const std::string& filename,
                              const std::string& bytes, bool side) {
    std::optional<std::string> expected;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        const auto known = _versions.find(filename);
        // An unknown document gets an empty string, not an absent value: the store then accepts
        // the write only if it holds no such document. An absent value would write
        // unconditionally.
        expected = known == _versions.end() ? std::string() : known->second;
        _watched.uploading = filename == _pattern;
    }
    std::string version, error;
    const CloudStore::PutOutcome outcome = _store->Put(filename, bytes, expected, version, error);
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _watched.uploading = false;
    }
    if (outcome == CloudStore::PutOutcome::Ok) {
        // Called before the lock is taken, because Remember locks too. For the same reason the
        // answer below is queued directly and not through Reply.
        Remember(filename, version);
        std::lock_guard<std::mutex> lock(_mutex);
        _conflicts.erase(filename);
        _answers.emplace_back(method, CloudSignal::Text(operation, filename, side, true, CloudError::None));
        return;
    }
    if (outcome == CloudStore::PutOutcome::Conflict) {
        // Both copies are kept: the other device's stays in place, this one's goes beside it.
        const std::string aside = filename + ".conflict-" + Stamp();
        std::string ignored, asideError;
        // No expected version, so this copy is written unconditionally; its own version is not
        // remembered. The version known for `filename` stays unchanged too, so further uploads
        // keep conflicting until a download or AdoptCloudVersion brings it up to date.
        const bool kept = _store->Put(aside, bytes, std::nullopt, ignored, asideError) == CloudStore::PutOutcome::Ok;
        {
            std::lock_guard<std::mutex> lock(_mutex);
            _conflicts.insert(filename);
        }
        return Reply(method, operation, filename, side, false, CloudError::CloudFileExist,
                     error + (kept ? "; this device's copy is kept as " + aside : "; " + asideError));
    }
    Reply(method, operation, filename, side, false, CloudError::Unknown, error);
}

void StoreCloudBridge::WriteFile(const std::string& filename, bool cloud, const std::string& bytes) {
    // Refused before any path is built from the name. The refusal still arrives through Poll, like
    // every other answer.
    if (!CloudStore::ValidName(filename)) return Reply("onWriteFile", "write", filename, cloud, false, CloudError::Unknown, "not a document name");
    // The bytes are copied into the job, so the caller may change its buffer at once.
    Queue([this, filename, cloud, bytes] {
        if (cloud) return Upload("onWriteFile", "write", filename, bytes, true);
        std::string error;
        const bool ok = eng::AtomicFile::Write(LocalPath(filename), bytes, error);
        Reply("onWriteFile", "write", filename, false, ok, ok ? CloudError::None : CloudError::Unknown, error);
    });
}

void StoreCloudBridge::LocalToCloud(const std::string& filename) {
    if (!CloudStore::ValidName(filename)) return Reply("onLocal2Cloud", "local2cloud", filename, false, false, CloudError::Unknown, "not a document name");
    Queue([this, filename] {
        std::string bytes;
        // Read when the job runs, not when it was asked for, so a local write queued earlier is
        // included.
        if (!eng::AtomicFile::Read(LocalPath(filename), bytes))
            return Reply("onLocal2Cloud", "local2cloud", filename, false, false, CloudError::LocalFileNotFound);
        // The local file stays: it is the player's last save if the cloud is ever out of reach.
        // Answered for the local side, as it was asked: the caller waits on its local file.
        Upload("onLocal2Cloud", "local2cloud", filename, bytes, false);
    });
}

void StoreCloudBridge::DownloadFile(const std::string& filename) {
    if (!CloudStore::ValidName(filename)) return Reply("onDownloadFile", "download", filename, true, false, CloudError::Unknown, "not a document name");
    Queue([this, filename] {
        {
            std::lock_guard<std::mutex> lock(_mutex);
            _watched.downloading = filename == _pattern;
        }
        std::string bytes, version, error;
        bool missing = false;
        const bool got = _store->Get(filename, bytes, version, missing, error);
        {
            std::lock_guard<std::mutex> lock(_mutex);
            _watched.downloading = false;
        }
        if (!got)
            return Reply("onDownloadFile", "download", filename, true, false,
                         missing ? CloudError::CloudFileNotFound : CloudError::Unknown, missing ? "" : error);
        if (!eng::AtomicFile::Write(DownloadPath(filename), bytes, error))
            return Reply("onDownloadFile", "download", filename, true, false, CloudError::Unknown, error);
        // Remembered only after the bytes are on disk. Otherwise a failed write would leave the
        // document marked as current, and a later upload could replace a cloud copy this device
        // never stored.
        Remember(filename, version);
        {
            std::lock_guard<std::mutex> lock(_mutex);
            _conflicts.erase(filename);
        }
        Reply("onDownloadFile", "download", filename, true, true, CloudError::None);
    });
}

void StoreCloudBridge::CloudToLocal(const std::string& filename) {
    if (!CloudStore::ValidName(filename)) return Reply("onCloud2Local", "cloud2local", filename, true, false, CloudError::Unknown, "not a document name");
    Queue([this, filename] {
        std::string bytes, version, error;
        bool missing = false;
        if (!_store->Get(filename, bytes, version, missing, error))
            return Reply("onCloud2Local", "cloud2local", filename, true, false,
                         missing ? CloudError::CloudFileNotFound : CloudError::Unknown, missing ? "" : error);
        // The file it replaces is kept aside, never lost.
        std::error_code ec;
        if (fs::exists(LocalPath(filename), ec)) eng::AtomicFile::SetAside(LocalPath(filename), "before-cloud");
        if (!eng::AtomicFile::Write(LocalPath(filename), bytes, error))
            return Reply("onCloud2Local", "cloud2local", filename, true, false, CloudError::Unknown, error);
        Remember(filename, version);
        Reply("onCloud2Local", "cloud2local", filename, true, true, CloudError::None);
    });
}

void StoreCloudBridge::RemoveFile(const std::string& filename, bool cloud) {
    if (!CloudStore::ValidName(filename)) return Reply("onRemoveFile", "remove", filename, cloud, false, CloudError::Unknown, "not a document name");
    Queue([this, filename, cloud] {
        std::string error;
        if (!cloud) {
            std::error_code ec;
            // remove answers false both for a file that is not there and for one it could not
            // delete, so both are reported as LocalFileNotFound.
            const bool ok = fs::remove(LocalPath(filename), ec);
            return Reply("onRemoveFile", "remove", filename, false, ok, ok ? CloudError::None : CloudError::LocalFileNotFound);
        }
        if (!_store->Remove(filename, error)) return Reply("onRemoveFile", "remove", filename, true, false, CloudError::Unknown, error);
        // Forgotten so that the next upload expects no document in the cloud. The downloaded copy
        // goes as well, or FileExists and ReadFile could still find it.
        Remember(filename, std::nullopt);
        std::error_code ec;
        fs::remove(DownloadPath(filename), ec);
        Reply("onRemoveFile", "remove", filename, true, true, CloudError::None);
    });
}

// Makes no request to the store: a cloud document is judged by the last status if it is the
// watched one, otherwise by its downloaded copy.
bool StoreCloudBridge::FileExists(const std::string& filename, bool cloud) {
    if (!CloudStore::ValidName(filename)) return false;
    std::error_code ec;
    if (!cloud) return fs::exists(LocalPath(filename), ec);
    std::lock_guard<std::mutex> lock(_mutex);
    if (filename == _pattern && _watched.reported) return _watched.stat.exists;
    return fs::exists(DownloadPath(filename), ec);
}

int StoreCloudBridge::GetFileSize(const std::string& filename, bool cloud) {
    if (!CloudStore::ValidName(filename)) return -1;
    std::error_code ec;
    const auto size = fs::file_size(cloud ? DownloadPath(filename) : LocalPath(filename), ec);
    // For the cloud this measures the downloaded copy, not the size in the last status. A missing
    // file or one over 2147483647 bytes gives -1.
    return ec || size > 0x7FFFFFFF ? -1 : static_cast<int>(size);
}

int StoreCloudBridge::ReadFile(const std::string& filename, bool cloud, std::string& buffer) {
    if (!CloudStore::ValidName(filename)) return -1;
    std::string bytes;
    if (!eng::AtomicFile::Read(cloud ? DownloadPath(filename) : LocalPath(filename), bytes) || bytes.size() > 0x7FFFFFFF)
        return -1;
    // Reached only on success, so a failed read leaves the caller's buffer as it was.
    buffer = std::move(bytes);
    return static_cast<int>(buffer.size());
}

void StoreCloudBridge::StartQuery(const std::string& pattern, float interval) {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _pattern = pattern;
        _interval = interval;
        // A name that is not valid turns querying off. Otherwise the time set below makes the
        // first query due at once.
        _queryStarted = CloudStore::ValidName(pattern);
        _queryAnswered = false;
        _watched = Watched{};
        _nextQuery = std::chrono::steady_clock::now();
    }
    _wake.notify_one();
}

void StoreCloudBridge::StopQuery() {
    std::lock_guard<std::mutex> lock(_mutex);
    // The pattern and last status are kept, so FileExists and GetFileStatus go on answering from
    // them.
    _queryStarted = false;
}

std::string StoreCloudBridge::GetFileStatus() {
    std::lock_guard<std::mutex> lock(_mutex);
    // An empty string means the status is not known yet; "[]" means the store answered that it has
    // no such document.
    if (!_watched.reported || !_watched.stat.exists) return _watched.reported ? "[]" : "";
    FileStatus f;
    f.FSName = _pattern;
    f.FSSize = _watched.stat.size;
    f.Path = _store->Describe() + (_store->Describe().empty() || _store->Describe().back() == '/' ? "" : "/") + _pattern;
    f.LocalPath = DownloadPath(_pattern);
    f.Container = _store->Describe();
    f.IsUbiquitous = true;
    f.ChangeDate = _watched.stat.changed;
    f.Conflict = _conflicts.count(_pattern) > 0;
    const auto known = _versions.find(_pattern);
    // With "v1" remembered and "v1" in the status the copy is current. Once another device writes
    // "v2" it shows as NotDownloaded and not uploaded.
    const bool current = known != _versions.end() && known->second == _watched.stat.etag;
    f.DownloadingStatus = current ? "Current" : "NotDownloaded";
    f.IsDownloading = _watched.downloading;
    f.IsUploaded = current;
    f.IsUploading = _watched.uploading;
    return CloudSignal::StatusText({f});
}

// Takes the version in the last status as seen without transferring anything, so the next upload
// may replace that cloud copy. Ignored for a document that is not watched or has no status yet. If
// the document is absent, its version is forgotten.
void StoreCloudBridge::AdoptCloudVersion(const std::string& filename) {
    std::string version;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        if (filename != _pattern || !_watched.reported) return;
        version = _watched.stat.exists ? _watched.stat.etag : std::string();
    }
    Queue([this, filename, version] { Remember(filename, version.empty() ? std::nullopt : std::optional<std::string>(version)); });
}

void StoreCloudBridge::Poll() {
    std::vector<std::pair<std::string, std::string>> answers;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // Swapped out so that Answer runs without the lock: a handler may call back into the
        // bridge. Answers that arrive meanwhile wait for the next Poll.
        answers.swap(_answers);
    }
    for (const auto& [method, message] : answers) Answer(method, message);
}

std::vector<std::string> StoreCloudBridge::TakeMessages() {
    std::lock_guard<std::mutex> lock(_mutex);
    return std::exchange(_messages, {});
}

}  // namespace cq
