/*
 * Shows, uploads and downloads the account save held in a cloud store, and records which store to
 * use. Setup only writes the settings; the other subcommands load them and work through a Session,
 * which wraps the file manager. The manager answers through callbacks and moves on only when
 * ticked, so the Session ticks it until the answer comes or the time is up. A save is inspected
 * before it is sent up or put in place of the local one, and pull keeps the old local save aside
 * before writing.
 */
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>

#include "app/Commands.h"
#include "engine/platform/AtomicFile.h"
#include "game/home/PlayerManager.h"
#include "game/save/AccountIOHandler.h"
#include "game/save/CloudSettings.h"
#include "game/save/iCloudFileManager.h"

namespace cqapp {

namespace {

constexpr const char* kUsage =
    "usage: cragmoor cloud status | push [--replace] | pull\n"
    "       cragmoor cloud setup folder PATH | setup webdav URL USER   (the password is read from standard input)\n";
constexpr const char* kDocument = "account.sav";
// In seconds. It is handed to each read or write of the document, and Session::Until builds its
// own longer limit from it.
constexpr float kTimeout = 10;

// Returns the exit status for a fault, so a caller can report and leave in one statement.
int Fail(const std::string& message) {
    std::fprintf(stderr, "cragmoor cloud: %s\n", message.c_str());
    return 1;
}

// There is no default case, so a compiler that checks switches over enums can point out a value
// added later. Unknown leaves the switch for the general text at the end.
const char* ErrorText(cq::CloudError e) {
    switch (e) {
    case cq::CloudError::None: return "no error";
    case cq::CloudError::LocalFileNotFound: return "there is no local save";
    case cq::CloudError::CloudFileNotFound: return "the cloud holds no save";
    case cq::CloudError::LocalFileExist: return "a local file is in the way";
    case cq::CloudError::CloudFileExist: return "the cloud copy changed on another device (a conflict; nothing was overwritten)";
    case cq::CloudError::CloudDisabled: return "the cloud is unavailable";
    case cq::CloudError::AlreadyOpened: return "the document is already open";
    case cq::CloudError::NotOpened: return "the document is not open";
    case cq::CloudError::TimeOut: return "no answer in time";
    case cq::CloudError::Unknown: break;
    }
    return "the cloud refused it (see the message above)";
}

// One cloud operation at a time, run to its answer at the wall clock.
class Session {
public:
    explicit Session(const cq::CloudSettings& settings, const std::string& scratch = "") {
        _files.SetBridge(settings.MakeBridge(scratch));
    }
    cq::iCloudFileManager& Files() { return _files; }

    // Runs `start` (which is given the callback) and ticks until the callback is told.
    bool Run(const std::function<void(cq::iCloudFileManager::Callback)>& start, cq::CloudError& error) {
        // ok starts false, so an operation that gives no answer before Until stops counts as
        // failed.
        bool done = false, ok = false;
        start([&](bool success, cq::CloudError e) {
            done = true;
            ok = success;
            error = e;
        });
        Until([&] { return done; });
        return ok;
    }
    // Ticks until `done`, at most the time-out and a little.
    void Until(const std::function<bool()>& done) {
        auto last = std::chrono::steady_clock::now();
        // 10 + 2 = 12 seconds on the steady clock, which changes to the system time do not move.
        // The two extra seconds let the operation's own time-out be reported before this loop
        // gives up.
        const auto end = last + std::chrono::seconds(static_cast<int>(kTimeout) + 2);
        // done is tested before the first sleep, so an answer given straight from the start call
        // costs no wait.
        while (!done() && std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            const auto now = std::chrono::steady_clock::now();
            // The manager gets the time really elapsed, not a nominal 10 ms, so its time-outs hold
            // even when a sleep or a tick runs long.
            _files.Tick(std::chrono::duration<float>(now - last).count());
            last = now;
        }
    }

private:
    cq::iCloudFileManager _files;
};

bool ReadAccount(const std::string& bytes, cq::StoredAccount& stored, std::string& error) {
    return cq::AccountIOHandler::Inspect(bytes, stored, error);
}

// Call it only after ReadAccount succeeded, since the account is dereferenced unchecked; only the
// update time may be missing.
std::string UpdateTime(const cq::StoredAccount& stored) {
    const auto& t = stored.account->updateTime;
    if (!t) return "unknown";
    return "year " + std::to_string(t->year) + " day " + std::to_string(t->day) + " at " +
           std::to_string(t->milliseconds / 1000) + " s";
}

// args[0] is the word "setup" itself, so the folder form has three words and the webdav form four.
// Nothing is saved until the input has passed its checks, so a refused setup leaves the earlier
// settings as they were.
int Setup(const Args& args) {
    cq::CloudSettings settings;
    if (args.size() == 3 && args[1] == "folder") {
        settings.store = "folder";
        // Stored as an absolute path, so later commands find the same folder wherever they are
        // started. From /home/a/b, "../saves/./x" becomes /home/a/saves/x; this works on the text
        // alone and does not resolve links.
        settings.folder = std::filesystem::absolute(args[2]).lexically_normal().string();
    } else if (args.size() == 4 && args[1] == "webdav") {
        settings.store = "webdav";
        settings.url = args[2];
        settings.user = args[3];
        // Not on the command line, where every user of the machine could read it.
        std::getline(std::cin, settings.password);
        // getline drops the newline but keeps the carriage return of input with Windows line ends,
        // which would otherwise become part of the password.
        if (!settings.password.empty() && settings.password.back() == '\r') settings.password.pop_back();
        if (settings.url.rfind("http://", 0) != 0 && settings.url.rfind("https://", 0) != 0)
            return Fail("the address must start with http:// or https://");
    } else {
        std::fputs(kUsage, stderr);
        return 2;
    }
    std::string error;
    if (!settings.Save(error)) return Fail(error);
    std::printf("cloud: %s\n", settings.Describe().c_str());
    return 0;
}

int Push(Session& s, bool replace) {
    std::string bytes, error;
    const std::string local = cq::PlayerManager::AccountPath();
    if (!eng::AtomicFile::Read(local, bytes)) return Fail(local + ": there is no local save to push");
    cq::StoredAccount stored;
    // Inspected before anything is sent, so a damaged local save cannot replace a good cloud copy.
    if (!ReadAccount(bytes, stored, error)) return Fail(local + ": not a readable save (" + error + "); nothing pushed");
    // With --replace the cloud's current version is first queried and adopted as the one this
    // device knows, so that the write below is not refused as a conflict. If no status arrives,
    // nothing is adopted or pushed.
    if (replace) {
        bool reported = false;
        const int id = s.Files().RegisterQueryCallback([&] { reported = true; });
        s.Files().StartQuery(kDocument, 60);
        s.Until([&] { return reported; });
        // The callback refers to a local of this block, so it is removed before the block ends,
        // whether or not a report came.
        s.Files().UnregisterQueryCallback(id);
        if (!reported) return Fail("the cloud's status could not be read; nothing pushed");
        s.Files().AdoptCloudVersion(kDocument);
    }
    cq::CloudError e = cq::CloudError::None;
    const bool ok = s.Run([&](cq::iCloudFileManager::Callback cb) {
        s.Files().WriteFile(kDocument, true, bytes, static_cast<int>(bytes.size()), std::move(cb), kTimeout);
    }, e);
    if (!ok) return Fail(std::string("push failed: ") + ErrorText(e) + "; the local save is unchanged");
    std::printf("pushed %s (%zu bytes)\n", local.c_str(), bytes.size());
    return 0;
}

// Downloads, reads and inspects the cloud copy before it touches the local save, so a failure in
// any of those steps leaves the local file alone.
int Pull(Session& s) {
    cq::CloudError e = cq::CloudError::None;
    const bool ok = s.Run([&](cq::iCloudFileManager::Callback cb) { s.Files().DownloadFile(kDocument, std::move(cb), kTimeout); }, e);
    if (!ok) return Fail(std::string("pull failed: ") + ErrorText(e) + "; the local save is unchanged");
    std::string bytes, error;
    if (s.Files().ReadFile(kDocument, true, bytes) < 0) return Fail("the downloaded copy cannot be read; the local save is unchanged");
    cq::StoredAccount stored;
    if (!ReadAccount(bytes, stored, error))
        return Fail("the cloud copy is not a readable save (" + error + "); it is left in place and the local save is unchanged");
    const std::string local = cq::PlayerManager::AccountPath();
    std::error_code ec;
    if (std::filesystem::exists(local, ec)) {
        // Has to come before the write, which would otherwise replace the only copy of the old
        // save. An empty name means it could not be kept, and the pull stops there.
        const std::string aside = eng::AtomicFile::SetAside(local, "before-pull");
        if (aside.empty()) return Fail(local + ": cannot be kept aside; the local save is unchanged");
        std::printf("the local save was kept as %s\n", aside.c_str());
    }
    if (!eng::AtomicFile::Write(local, bytes, error)) return Fail(error);
    std::printf("pulled %s (%zu bytes)\n", local.c_str(), bytes.size());
    return 0;
}

int Status(Session& s, const cq::CloudSettings& settings) {
    std::printf("cloud: %s\n", settings.Describe().c_str());
    std::string bytes, error;
    cq::StoredAccount local;
    const std::string localPath = cq::PlayerManager::AccountPath();
    // A missing or unreadable local save is no fault here: it changes the printed line and skips
    // the comparison at the end.
    const bool haveLocal = eng::AtomicFile::Read(localPath, bytes) && ReadAccount(bytes, local, error);
    std::printf("local: %s\n", haveLocal ? ("saved " + UpdateTime(local)).c_str() : "no readable save");
    bool reported = false;
    s.Files().RegisterQueryCallback([&] { reported = true; });
    s.Files().StartQuery(kDocument, 60);
    s.Until([&] { return reported; });
    if (!reported) return Fail("the cloud's status could not be read");
    const auto status = s.Files().GetFileStatus();
    if (!status || status->empty()) {
        std::printf("cloud copy: none\n");
        return 0;
    }
    const cq::FileStatus& f = status->front();
    std::printf("cloud copy: %lld bytes, changed %s%s%s\n", f.FSSize, f.ChangeDate.empty() ? "(unknown)" : f.ChangeDate.c_str(),
                f.DownloadingStatus == "Current" ? ", the version this device last saw" : ", a version this device has not seen",
                f.Conflict ? ", in conflict" : "");
    cq::CloudError e = cq::CloudError::None;
    // The store's status describes only the file; the moment the account was saved is inside it,
    // so the copy has to be fetched and read.
    if (!s.Run([&](cq::iCloudFileManager::Callback cb) { s.Files().DownloadFile(kDocument, std::move(cb), kTimeout); }, e))
        return Fail(std::string("the cloud copy could not be fetched: ") + ErrorText(e));
    cq::StoredAccount cloud;
    if (s.Files().ReadFile(kDocument, true, bytes) < 0 || !ReadAccount(bytes, cloud, error)) {
        std::printf("cloud save: not readable (%s); left in place\n", error.c_str());
        return 1;
    }
    std::printf("cloud save: saved %s\n", UpdateTime(cloud).c_str());
    if (haveLocal && local.account->updateTime && cloud.account->updateTime) {
        const auto& a = *local.account->updateTime;
        const auto& b = *cloud.account->updateTime;
        // Tuples compare from left to right: the year decides, then the day, then the
        // milliseconds. Day 10 at 5 ms is therefore newer than day 9 of the same year at 80000000
        // ms.
        const auto key = [](const cq::SerializableTime& t) { return std::make_tuple(t.year, t.day, t.milliseconds); };
        std::printf("%s\n", key(b) > key(a) ? "the cloud save is newer" : key(b) < key(a) ? "the local save is newer" : "both were saved at the same moment");
    }
    return 0;
}

}  // namespace

int RunCloud(const Args& args) {
    if (args.empty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    // Handled before the settings are loaded, so setup works when there are none yet or they
    // cannot be read.
    if (args[0] == "setup") return Setup(args);
    cq::CloudSettings settings;
    std::string error;
    if (!cq::CloudSettings::Load(settings, error)) return Fail(error);
    if (args.size() == 1 && args[0] == "status") {
        // A look only: what it downloads goes to a scratch folder, so the device has not "seen" the
        // cloud's copy afterwards and a plain push still refuses to overwrite it.
        std::string scratch = (std::filesystem::temp_directory_path() / "cragmoor-cloud-XXXXXX").string();
        // mkdtemp creates the folder and overwrites the six X's in place, so scratch holds the
        // real name from here on.
        if (!::mkdtemp(scratch.data())) return Fail("cannot make a scratch folder");
        int status;
        {
            // The inner block ends the session before its scratch folder is removed.
            Session look(settings, scratch);
            status = Status(look, settings);
        }
        std::error_code ec;
        // With an error code this overload reports a failed removal without throwing, so clean-up
        // does not change the exit status.
        std::filesystem::remove_all(scratch, ec);
        return status;
    }
    Session session(settings);
    if (args.size() == 1 && args[0] == "pull") return Pull(session);
    // Only two forms pass this test, so a size of two is enough to tell that --replace was given.
    if (args[0] == "push" && (args.size() == 1 || (args.size() == 2 && args[1] == "--replace")))
        return Push(session, args.size() == 2);
    std::fputs(kUsage, stderr);
    return 2;
}

}  // namespace cqapp
