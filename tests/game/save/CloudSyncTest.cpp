// The cloud bridge against real stores: a folder and a WebDAV server (nginx) on 127.0.0.1. Two devices
// share one cloud; nothing either writes is ever silently overwritten or lost, and the pending callbacks
// end in an answer or a time-out.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "game/frame/LogCapture.h"
#include "game/save/FolderCloudStore.h"
#include "game/save/StoreCloudBridge.h"
#include "game/save/WebDavCloudStore.h"
#include "game/save/iCloudFileManager.h"
#include "support/LocalWebDav.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using cq::CloudError;

constexpr const char* kDoc = "account.sav";

// One device: its own data folder and bridge over a store of the shared cloud.
class Device {
public:
    Device(const fs::path& folder, std::unique_ptr<cq::CloudStore> store) : _folder(folder) {
        cq::StoreCloudBridge::Folders f{(folder / "data").string(), (folder / "download").string(),
                                        (folder / "versions.json").string()};
        fs::create_directories(f.local);
        auto bridge = std::make_shared<cq::StoreCloudBridge>(std::move(store), f);
        _bridge = bridge.get();
        files.SetBridge(bridge);
    }
    cq::iCloudFileManager files;

    struct Outcome {
        bool ok = false;
        CloudError error = CloudError::Unknown;
        bool answered = false;
    };
    // Starts an operation and ticks the frame until its callback is told (or a generous deadline).
    Outcome Run(const std::function<void(cq::iCloudFileManager::Callback)>& start) {
        Outcome o;
        start([&o](bool ok, CloudError e) { o = {ok, e, true}; });
        for (int i = 0; i < 2000 && !o.answered; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            files.Tick(0.005f);
        }
        return o;
    }
    Outcome Write(const std::string& bytes) {
        return Run([&](auto cb) { files.WriteFile(kDoc, true, bytes, static_cast<int>(bytes.size()), cb, 10); });
    }
    Outcome Download() {
        return Run([&](auto cb) { files.DownloadFile(kDoc, cb, 10); });
    }
    std::string Downloaded() {
        std::string bytes;
        return files.ReadFile(kDoc, true, bytes) < 0 ? "<none>" : bytes;
    }
    // The document's status after one report of the watch.
    std::vector<cq::FileStatus> Status() {
        bool reported = false;
        const int id = files.RegisterQueryCallback([&] { reported = true; });
        files.StartQuery(kDoc, 60);
        for (int i = 0; i < 2000 && !reported; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            files.Tick(0.005f);
        }
        files.UnregisterQueryCallback(id);
        EXPECT_TRUE(reported);
        return files.GetFileStatus().value_or(std::vector<cq::FileStatus>{});
    }

private:
    fs::path _folder;
    cq::StoreCloudBridge* _bridge;
};

// Each kind of cloud, made fresh for a test: the store a device gets, and a way to read a document.
struct Cloud {
    const char* name;
    std::function<std::unique_ptr<cq::CloudStore>()> store;
    std::function<std::vector<std::string>()> documents;  // names held, sorted
};

class CloudSync : public ::testing::Test {
protected:
    cqtest::TempDir dir;
    std::unique_ptr<cqtest::LocalWebDav> dav;

    std::vector<Cloud> Clouds() {
        const fs::path folder = dir / "cloud-folder";
        fs::create_directories(folder);
        dav = std::make_unique<cqtest::LocalWebDav>(dir / "dav");
        auto list = [](const fs::path& p) {
            std::vector<std::string> names;
            for (const auto& e : fs::directory_iterator(p))
                if (e.path().filename().string()[0] != '.') names.push_back(e.path().filename().string());
            std::sort(names.begin(), names.end());
            return names;
        };
        const fs::path davRoot = dav->Document("");
        return {
            {"folder", [folder] { return std::make_unique<cq::FolderCloudStore>(folder.string()); }, [=] { return list(folder); }},
            {"webdav",
             [this] { return std::make_unique<cq::WebDavCloudStore>(dav->Url(), cqtest::LocalWebDav::kUser, cqtest::LocalWebDav::kPassword); },
             [=] { return list(davRoot); }},
        };
    }
};

// A copy goes up from one device and down to another unchanged; a copy another device wrote meanwhile
// is never overwritten: the write is refused as a conflict, the refused bytes are kept beside it and the
// status says so; once the player chooses this device's copy it goes up.
TEST_F(CloudSync, TwoDevicesNeverOverwriteEachOther) {
    for (const Cloud& cloud : Clouds()) {
        SCOPED_TRACE(cloud.name);
        Device a(dir / cloud.name / "a", cloud.store());
        Device b(dir / cloud.name / "b", cloud.store());
        auto missing = b.Download();
        EXPECT_FALSE(missing.ok);
        EXPECT_EQ(missing.error, CloudError::CloudFileNotFound);

        ASSERT_TRUE(a.Write("version 1").ok);
        ASSERT_TRUE(b.Download().ok);
        EXPECT_EQ(b.Downloaded(), "version 1");

        ASSERT_TRUE(a.Write("version 2, from a").ok);
        const auto refused = b.Write("version 2, from b");
        EXPECT_FALSE(refused.ok);
        EXPECT_EQ(refused.error, CloudError::CloudFileExist);
        ASSERT_TRUE(a.Download().ok);
        EXPECT_EQ(a.Downloaded(), "version 2, from a");
        const auto names = cloud.documents();
        ASSERT_EQ(names.size(), 2u);
        EXPECT_EQ(names[0], kDoc);
        EXPECT_EQ(names[1].rfind("account.sav.conflict-", 0), 0u) << names[1];

        auto status = b.Status();
        ASSERT_EQ(status.size(), 1u);
        EXPECT_EQ(status[0].FSName, kDoc);
        EXPECT_TRUE(status[0].Conflict);
        EXPECT_EQ(status[0].FSSize, 17);
        EXPECT_EQ(status[0].DownloadingStatus, "NotDownloaded");

        b.files.AdoptCloudVersion(kDoc);
        ASSERT_TRUE(b.Write("version 3, b chose its own").ok);
        ASSERT_TRUE(a.Download().ok);
        EXPECT_EQ(a.Downloaded(), "version 3, b chose its own");
        status = b.Status();
        ASSERT_EQ(status.size(), 1u);
        EXPECT_FALSE(status[0].Conflict);
        EXPECT_EQ(status[0].DownloadingStatus, "Current");

        // A copy another device removed is not silently made again either.
        ASSERT_TRUE(a.Run([&](auto cb) { a.files.RemoveFile(kDoc, true, cb, 10); }).ok);
        EXPECT_EQ(b.Write("version 4").error, CloudError::CloudFileExist);
    }
}

// The versions a device has seen survive a restart: a new bridge over the same data folder still
// writes over the copy it last read, and still refuses one it has not seen.
TEST_F(CloudSync, WhatADeviceHasSeenSurvivesARestart) {
    const Cloud cloud = Clouds()[1];
    {
        Device a(dir / "a", cloud.store());
        ASSERT_TRUE(a.Write("first").ok);
    }
    Device again(dir / "a", cloud.store());
    ASSERT_TRUE(again.Write("second").ok);
    Device other(dir / "b", cloud.store());
    EXPECT_EQ(other.Write("third").error, CloudError::CloudFileExist);
}

// The WebDAV server's failures: a wrong password, a server that dies in the middle of an upload, and one
// that accepts the connection but never answers. Each ends in a failed answer; the cloud copy and the
// local files stay as they were, and no message shows the password.
TEST_F(CloudSync, WebDavFailuresLoseNothing) {
    Clouds();
    Device good(dir / "good", std::make_unique<cq::WebDavCloudStore>(dav->Url(), cqtest::LocalWebDav::kUser, cqtest::LocalWebDav::kPassword, 2000));
    ASSERT_TRUE(good.Write("the cloud copy").ok);

    {
        cqtest::LogCapture log;
        Device wrong(dir / "wrong", std::make_unique<cq::WebDavCloudStore>(dav->Url(), cqtest::LocalWebDav::kUser, "not-the-pw"));
        const auto refused = wrong.Download();
        EXPECT_FALSE(refused.ok);
        EXPECT_EQ(refused.error, CloudError::Unknown);
        EXPECT_FALSE(wrong.Write("from a stranger").ok);
        ASSERT_FALSE(log.lines.empty());
        bool named = false;
        for (const auto& l : log.lines) {
            EXPECT_EQ(l.find("not-the-pw"), std::string::npos) << l;
            named |= l.find("refused the user name or password") != std::string::npos;
        }
        EXPECT_TRUE(named);
    }

    // Dies mid-upload: the server stops reading, the upload starts, the server is killed.
    const std::string big(3 * 1024 * 1024, 'n');
    dav->Pause();
    Device::Outcome dying;
    good.files.WriteFile(kDoc, true, big, static_cast<int>(big.size()), [&](bool ok, CloudError e) { dying = {ok, e, true}; }, 10);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    dav->Kill();
    for (int i = 0; i < 2000 && !dying.answered; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        good.files.Tick(0.005f);
    }
    ASSERT_TRUE(dying.answered);
    EXPECT_FALSE(dying.ok);
    dav->Start();
    EXPECT_EQ(cqtest::ReadFile(dav->Document(kDoc)), "the cloud copy");
    ASSERT_TRUE(good.Download().ok);
    EXPECT_EQ(good.Downloaded(), "the cloud copy");

    // Never answers: the callback sees a time-out after ten seconds of game time.
    dav->Pause();
    Device::Outcome silent;
    good.files.DownloadFile(kDoc, [&](bool ok, CloudError e) { silent = {ok, e, true}; }, 10);
    for (int i = 0; i < 9; ++i) good.files.Tick(1.0f);
    EXPECT_FALSE(silent.answered);
    good.files.Tick(1.0f);
    EXPECT_TRUE(silent.answered);
    EXPECT_EQ(silent.error, CloudError::TimeOut);
    dav->Kill();
    EXPECT_EQ(good.Downloaded(), "the cloud copy");
}

// Answers are matched newest first by document and side; malformed or foreign messages are refused
// with one line each and complete nothing.
TEST_F(CloudSync, AnswersMatchTheNewestPendingOperationOfTheirDocumentAndSide) {
    cq::iCloudFileManager files;
    files.SetBridge(std::make_shared<cq::NoCloudBridge>());
    std::vector<std::string> told;
    auto note = [&told](const char* who) { return [&told, who](bool ok, CloudError e) { told.push_back(std::string(who) + (ok ? ":ok:" : ":no:") + std::to_string(static_cast<int>(e))); }; };
    files.WriteFile(kDoc, true, "x", 1, note("older"), 10);
    files.WriteFile(kDoc, true, "x", 1, note("newer"), 10);
    files.DownloadFile(kDoc, note("download"), 10);
    cqtest::LogCapture log;
    const char* bad[] = {
        "not json",
        R"({"operation": "write", "document": "account.sav", "cloud": true, "result": true})",
        R"({"operation": "write", "document": "account.sav", "cloud": "yes", "result": true, "error": 0})",
        R"({"operation": "write", "document": "account.sav", "cloud": true, "result": true, "error": 42})",
        R"({"operation": "write", "document": "account.sav", "cloud": true, "result": true, "error": 0, "extra": 1})",
    };
    for (const char* m : bad) files.onWriteFile(m);
    EXPECT_EQ(log.lines.size(), std::size(bad));
    EXPECT_TRUE(told.empty());
    const std::string written = R"({"operation": "write", "document": "account.sav", "cloud": true, "result": true, "error": 0})";
    files.onDownloadFile(R"({"operation": "download", "document": "account.sav", "cloud": false, "result": true, "error": 0})");
    files.onWriteFile(written);
    files.onWriteFile(written);
    files.onWriteFile(written);
    EXPECT_EQ(told, (std::vector<std::string>{"newer:ok:0", "older:ok:0"}));
    // The platform without a cloud refuses every operation; only the download still waits for an answer.
    files.Tick(0.1f);
    EXPECT_EQ(told, (std::vector<std::string>{"newer:ok:0", "older:ok:0", "download:no:5"}));
    EXPECT_FALSE(files.CloudEnabled());
}

}  // namespace
