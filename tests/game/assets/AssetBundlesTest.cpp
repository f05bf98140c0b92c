// The archive manager and the start-up loader against archives made by the pack tool, served from files
// and from a real HTTP server on 127.0.0.1, driven frame by frame at the fixed clock.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "engine/archive/ArchiveIndex.h"
#include "engine/archive/Checksum.h"
#include "engine/archive/LocalServers.h"
#include "engine/archive/Zip.h"
#include "engine/core/Console.h"
#include "engine/core/Time.h"
#include "engine/platform/Folders.h"
#include "engine/platform/Preferences.h"
#include "game/frame/AppVersion.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/assets/AssetBundleConstants.h"
#include "game/assets/AssetBundleLoader.h"
#include "game/assets/AssetBundles.h"
#include "game/assets/AssetComponents.h"
#include "game/frame/EventArgs.h"
#include "game/frame/EventNames.h"
#include "game/frame/FrameComponents.h"
#include "game/frame/GameEventDispatcher.h"
#include "game/frame/SceneStackManager.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using cq::DownloadResponse;
using cq::DownloadResult;

// 1/32 is a power of two, so a frame's length is exact in binary and sums of frames gather no
// rounding error. The pause check further down relies on this when it compares two times with
// EXPECT_DOUBLE_EQ.
constexpr float kDt = 1.0f / 32;
// Goes with the packed file name assetbundles_1.1.70: 1 * 100000 + 1 * 1000 + 70 = 101070. The
// stored-content test follows the same pattern, where 1.2.0 gives 102000.
constexpr int kVersion = 101070;
// This is a printf format with a single %s for the name. The whole text must fit the 256 bytes of
// TemplateText's buffer, as snprintf would cut a longer one and leave broken JSON.
const char* kTemplate = R"({"name": "%s", "active": true, "position": [0, 0], "components": [], "children": []})";

std::string TemplateText(const std::string& name) {
    char buf[256];
    std::snprintf(buf, sizeof buf, kTemplate, name.c_str());
    return buf;
}

// A manager whose root the test may point elsewhere once the index is read.
class ProbeManager : public cq::BaseAssetBundlesManager {
public:
    // Only the root changes. Records read from the earlier address stay, so a known archive can
    // then be requested from a different server.
    void SetRoot(std::string root) { _assetbundleRootPath = std::move(root); }
};

// One call of a download callback, kept as it arrived, so that tests can check the order, the
// result and the spacing of answers.
struct Answer {
    std::string name;
    DownloadResult result;
    std::string error;
    // Taken from the engine's clock, so differences count stepped frames and not the real time the
    // test took.
    double time;
};

class AssetsTest : public ::testing::Test {
protected:
    // The order matters: the folders point into the temporary directory before anything reads
    // them, content is written before Pack reads it, and the component types are registered before
    // the first AddComponent. A fatal failure inside Pack does not stop the rest of SetUp, but
    // gtest then skips the test body.
    void SetUp() override {
        cq::RegisterFrameComponents();
        cq::RegisterAssetComponents();
        eng::SceneManager::ClearCatalog();
        // Gives the catalogue a "game" scene, which the loader tests look up by name to see
        // whether start-up went through to the end.
        eng::SceneManager::AddSceneData("game", nlohmann::json::parse(R"({"objects": [{"name": "GameRoot"}]})"), "game");
        eng::Folders::SetCache((dir / "cache").string());
        eng::Folders::SetData((dir / "data").string());
        eng::Folders::SetConfig((dir / "config").string());
        eng::Folders::SetAssets(shipped.string());
        // Comes after SetConfig, so the preferences are read again with the test's own config
        // folder in place. TearDown likewise reloads them after changing the folders back.
        eng::Preferences::Reload();
        // The log type can be ignored because the text carries its level as a prefix such as [Err]
        // or [Info], which the tests search for. The lambda captures the fixture, so TearDown has
        // to remove it by this token.
        token = eng::Console::AddListener([this](const std::string& c, const std::string&, eng::LogType) { lines.push_back(c); });
        WriteContent();
        Pack();
        eng::SceneManager::CreateScene("persistent");
        bus = eng::GameObject::Create("Bus")->AddComponent<cq::GameEventDispatcher>();
    }
    // The listener goes first, so nothing logged while the engine shuts down reaches the fixture.
    // The folder settings and the catalogue are shared by the whole process and would otherwise
    // carry over into the next test.
    void TearDown() override {
        eng::Console::RemoveListener(token);
        eng::Engine::Shutdown();
        eng::SceneManager::ClearCatalog();
        for (auto set : {eng::Folders::SetCache, eng::Folders::SetData, eng::Folders::SetConfig, eng::Folders::SetAssets})
            set("");
        eng::Preferences::Reload();
    }

    // Six files become five archives, since Sfx and Music both go into "sound" and the text file
    // goes into "data". The images and sounds are plain words because the tests compare the loaded
    // text and decode nothing.
    void WriteContent() {
        cqtest::WriteFile(dir / "content/layouts/lay_a.json", TemplateText("lay_a"));
        cqtest::WriteFile(dir / "content/loot/loot.json", TemplateText("loot"));
        cqtest::WriteFile(dir / "content/ui_items/it_torch.png", "PNG-torch");
        cqtest::WriteFile(dir / "content/sound/Sfx/click.ogg", "OGG-click");
        cqtest::WriteFile(dir / "content/sound/Music/title.ogg", "OGG-title");
        cqtest::WriteFile(dir / "content/texts/en.json", "{\"ids_a\": \"A\"}");
    }
    // Runs the real pack tool, so the tests read the same archive format the game does. The tool's
    // output is thrown away and only its exit status is checked. Packing also writes the index
    // archive "assetbundles" and the table assetbundles_1.1.70.
    void Pack() {
        std::string cmd = (cqtest::BinaryDir() / "cragmoor").string() + " pack --content " + (dir / "content").string() +
                          " --out " + shipped.string() + " >/dev/null 2>&1";
        ASSERT_EQ(std::system(cmd.c_str()), 0);
    }

    // One frame at the fixed clock; the pause lets transfer threads make progress between frames.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            eng::Engine::Step(kDt);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // Checks the condition before each frame and once more after the last, so a condition that
    // already holds costs no frame. The default limit of 3000 frames is 93.75 seconds of game
    // time; after that it returns false, so a test fails instead of hanging.
    template <typename Pred>
    bool FramesUntil(Pred done, int most = 3000) {
        for (int i = 0; i < most; ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
    // Matches any part of any line logged since SetUp. The list is not cleared between steps, so a
    // message from an earlier step satisfies a later check too, and the text looked for has to be
    // specific to its step.
    bool Logged(const std::string& line) const {
        for (const auto& l : lines)
            if (l.find(line) != std::string::npos) return true;
        return false;
    }

    // The reading runs on a transfer thread: once the fault is logged the task is over, and a few more
    // frames show that nothing comes after it.
    void ExpectRefused(cq::AssetBundles* m, const std::string& line) {
        ASSERT_TRUE(FramesUntil([&] { return Logged(line); })) << line;
        Frames(2);
        EXPECT_FALSE(m->IsInited());
    }
    // Makes a new object on every call, so one test can run several managers side by side, each
    // with its own state.
    template <typename T = cq::AssetBundles>
    T* MakeManager() {
        return eng::GameObject::Create("Assets")->AddComponent<T>();
    }
    // Reads the index and waits until the manager is inited, which the archive requests in these
    // tests depend on. On a timeout the last logged line is shown as the likely reason. The failed
    // ASSERT leaves only this helper, not the calling test.
    template <typename T>
    void ReadIndex(T* m, const std::string& address, const std::string& extra) {
        // With false as the last argument, extra is an address whose content is fetched. The fault
        // test passes true with a bare name and gets a different error, "Can not Load text from".
        m->StartTask(m->StartDownloadInfo(address, kVersion, extra, false));
        ASSERT_TRUE(FramesUntil([&] { return m->IsInited(); })) << (lines.empty() ? "" : lines.back());
    }
    // A callback that records every answer and replies with the default response, unless told otherwise.
    cq::DownloadCallback Recorder(std::function<DownloadResponse(const Answer&)> reply = nullptr) {
        // The answer is stored before reply runs, so reply receives the stored entry and can count
        // on it being in the list. The reference is good only until the next answer is added, as
        // the vector may move. reply is copied into the callback because the callback is called
        // frames after Recorder has returned.
        return [this, reply](const std::string& n, DownloadResult r, const std::string& e) {
            answers.push_back({n, r, e, eng::Time::TimeSinceStart()});
            return reply ? reply(answers.back()) : cq::BaseAssetBundlesManager::DefaultResponse(n, r, e);
        };
    }

    // Has to be declared before shipped, because members are initialised in declaration order and
    // shipped is built from it.
    cqtest::TempDir dir;
    fs::path shipped = dir / "www/assetbundles";
    std::vector<std::string> lines;
    std::vector<Answer> answers;
    cq::GameEventDispatcher* bus = nullptr;
    int token = 0;
};

TEST_F(AssetsTest, StartUpLoadsEveryShippedArchiveThenPushesTheGameScene) {
    // Exists before the loader, so that the scene stack is there when loading ends and the game
    // scene is pushed.
    eng::GameObject::Create("Stack")->AddComponent<cq::SceneStackManager>();
    std::vector<std::string> events;
    std::vector<int> percents;
    auto onStart = [&](const cq::EventArgs&) { events.push_back("StartLoading"); return false; };
    auto onProgress = [&](const cq::EventArgs& a) { percents.push_back(a.Int(0)); return false; };
    auto onEnd = [&](const cq::EventArgs&) { events.push_back("EndLoading"); return false; };
    bus->Register(cq::EventNames::StartLoading, cq::EventHandler::Of(onStart), 200);
    bus->Register(cq::EventNames::AssetBundleLoading, cq::EventHandler::Of(onProgress), 200);
    bus->Register(cq::EventNames::EndLoading, cq::EventHandler::Of(onEnd), 200);

    // Nothing here starts the index read or a download by hand. With the manager and the loader
    // both in the scene, stepping frames is enough to load everything.
    auto* bundles = MakeManager();
    auto* loader = eng::GameObject::Create("Loader")->AddComponent<cq::AssetBundleLoader>();
    ASSERT_TRUE(FramesUntil([&] { return events.size() == 2; })) << (lines.empty() ? "" : lines.back());
    EXPECT_EQ(events, (std::vector<std::string>{"StartLoading", "EndLoading"}));
    EXPECT_TRUE(loader->IsLoadingComplete());
    EXPECT_NE(eng::SceneManager::GetSceneByName("game"), nullptr);
    ASSERT_FALSE(percents.empty());
    // Equal neighbours are allowed, a drop is not. Since the sequence never falls, checking the
    // first value against 0 and the last against 100 bounds all the values between.
    for (size_t i = 1; i < percents.size(); ++i) EXPECT_LE(percents[i - 1], percents[i]);
    EXPECT_GE(percents.front(), 0);
    EXPECT_LE(percents.back(), 100);

    // The index archive counts as one of the archives, which is why five packed archives give six
    // names. The failure messages in the loader tests count it too, as in "1 of 6".
    EXPECT_EQ(bundles->GetAllAssetBundles(),
              (std::vector<std::string>{"assetbundles", "data", "layouts", "loot", "sound", "ui_items"}));
    EXPECT_EQ(bundles->ManifestVersion(), kVersion);
    EXPECT_EQ(bundles->AssetbundleRootPath(), "file://" + shipped.string());
    EXPECT_EQ(bundles->GetSize("data"), static_cast<int>(fs::file_size(shipped / "data")));
    EXPECT_EQ(bundles->GetSize("nope"), 0);
    // A loaded archive reports 1 and an unknown name reports -1, which keeps it apart from a known
    // archive that has not arrived; the 404 test sees 0 for that case.
    EXPECT_EQ(bundles->Progress("layouts"), 1.0f);
    EXPECT_EQ(bundles->Progress("nope"), -1.0f);

    // Every getter reaches its own archive and path.
    ASSERT_TRUE(cq::AssetBundleLoader::GetItemIcon("it_torch"));
    EXPECT_EQ(cq::AssetBundleLoader::GetItemIcon("it_torch")->Text(), "PNG-torch");
    // Equipment icons come from the same place as item icons, so one packed file answers both
    // getters.
    EXPECT_EQ(cq::AssetBundleLoader::GetEquipmentIcon("it_torch")->Text(), "PNG-torch");
    // The two sound getters take different names: an effect is asked for without its extension, a
    // music piece with it.
    EXPECT_EQ(cq::AssetBundleLoader::GetSfxClip("click")->Text(), "OGG-click");
    EXPECT_EQ(cq::AssetBundleLoader::GetMusicClip("title.ogg")->Text(), "OGG-title");
    ASSERT_TRUE(cq::AssetBundleLoader::GetLootObject());
    EXPECT_EQ(cq::AssetBundleLoader::GetLootObject()->Name(), "loot");
    auto layout = bundles->LoadAsset<eng::Template>("layouts", "Assets/Layouts/lay_a.json");
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->Name(), "lay_a");
    // Compares pointers, not content: a second load hands back the template that was already
    // built. The asynchronous load below is held to the same object.
    EXPECT_EQ(bundles->LoadAsset<eng::Template>("layouts", "Assets/Layouts/lay_a.json"), layout);
    EXPECT_EQ(bundles->LoadAsset("data", "Assets/Data/Localization/en.asset")->Text(), "{\"ids_a\": \"A\"}");

    EXPECT_FALSE(bundles->LoadAsset("nope", "x"));
    EXPECT_TRUE(Logged("[Info]Can not find AssetBundle nope"));
    // The content holds no skill icons, so no "skills" archive was packed and the getter ends in
    // the same message as an unknown name.
    EXPECT_FALSE(cq::AssetBundleLoader::GetSkillIcon("sk_x"));
    EXPECT_TRUE(Logged("[Info]Can not find AssetBundle skills"));

    // Asynchronous loads answer on a later frame.
    eng::AssetPtr got;
    bool called = false;
    bundles->LoadAssetAsync<eng::Asset>("ui_items", "Assets/UI/Items/it_torch.png", [&](eng::AssetPtr a) {
        called = true;
        got = std::move(a);
    });
    // No frame has run yet, so this shows that the callback is not called from inside
    // LoadAssetAsync when the archive is loaded.
    EXPECT_FALSE(called);
    Frames(2);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->Text(), "PNG-torch");
    std::shared_ptr<const eng::Template> tpl;
    bundles->LoadAssetAsync<eng::Template>("layouts", "Assets/Layouts/lay_a.json",
                                           [&](std::shared_ptr<const eng::Template> t) { tpl = std::move(t); });
    Frames(2);
    EXPECT_EQ(tpl, layout);
    bool missing = false;
    bundles->LoadAssetAsync<eng::Asset>("nope", "x", [&](eng::AssetPtr a) { missing = !a; });
    // Checked without stepping a frame: for an archive that does not exist, the callback runs with
    // null before LoadAssetAsync returns. Callers must be ready for both timings.
    EXPECT_TRUE(missing);
}

TEST_F(AssetsTest, ListedArchiveHeldInTheCacheLoadsOnAnAsynchronousRequest) {
    auto* bundles = MakeManager();
    const std::string root = shipped.string();
    ReadIndex(bundles, root, root + "/assetbundles_1.1.70");
    // This download is what puts "layouts" into the cache; the second half of the test depends on
    // it.
    bundles->DownloadAssetBundle("layouts", Recorder());
    ASSERT_TRUE(FramesUntil([&] { return answers.size() == 1; }));
    EXPECT_EQ(answers[0].result, DownloadResult::Success);

    // Read again: the records know the cache holds "layouts", but nothing is loaded.
    bundles->ResetAll();
    EXPECT_FALSE(bundles->IsInited());
    EXPECT_TRUE(Logged("[Debug]unloading asset bundle layouts..."));
    ReadIndex(bundles, root, root + "/assetbundles_1.1.70");
    // The synchronous call does not reach into the cache. It returns null for an archive that is
    // listed but not in memory, even when a cached copy exists.
    EXPECT_FALSE(bundles->LoadAsset("layouts", "Assets/Layouts/lay_a.json"));
    EXPECT_TRUE(Logged("[Info]AssetBundle layouts is not loaded."));
    eng::AssetPtr got;
    // The same request made asynchronously loads the archive from the cache first and then
    // answers, which may take several frames.
    bundles->LoadAssetAsync<eng::Asset>("layouts", "Assets/Layouts/lay_a.json", [&](eng::AssetPtr a) { got = a; });
    ASSERT_TRUE(FramesUntil([&] { return got != nullptr; }));
    // Packing, caching and loading leave the JSON byte for byte as it was written.
    EXPECT_EQ(got->Text(), TemplateText("lay_a"));

    // Not in the cache and not loaded: answered at once with nothing.
    bool answered = false;
    bundles->LoadAssetAsync<eng::Asset>("sound", "Assets/Sound/Sfx/click.ogg", [&](eng::AssetPtr a) { answered = !a; });
    EXPECT_TRUE(answered);
}

TEST_F(AssetsTest, NotFoundOverHttpIsRetriedAfterThreeSecondsOfGameTime) {
    cqtest::HttpServer server((dir / "www").string());
    auto* bundles = MakeManager();
    ReadIndex(bundles, server.Url("assetbundles"), server.Url("assetbundles/assetbundles_1.1.70"));
    EXPECT_EQ(bundles->AssetbundleRootPath(), server.Url("assetbundles"));

    // Moved only after the index has been read, so the name is still known and the request gets as
    // far as the server, which answers 404. Moved earlier, it could not show this case, because
    // Pack has to list the archive first.
    fs::rename(shipped / "layouts", dir / "layouts.away");
    bundles->DownloadAssetBundle("layouts", Recorder());
    // The recorder replies with the default response, which is Retry for CanNotConnect. The
    // request therefore stays in the queue, and the second answer comes without another
    // DownloadAssetBundle call.
    ASSERT_TRUE(FramesUntil([&] { return answers.size() == 1; }));
    EXPECT_EQ(answers[0].result, DownloadResult::CanNotConnect);
    EXPECT_EQ(answers[0].error, "HTTP error 404");
    EXPECT_TRUE(Logged("[Err]error HTTP error 404 occurs when trying to download asset bundle " +
                       server.Url("assetbundles/layouts") + " with hash "));
    EXPECT_EQ(bundles->Progress("layouts"), 0.0f);

    fs::rename(dir / "layouts.away", shipped / "layouts");
    ASSERT_TRUE(FramesUntil([&] { return answers.size() == 2; }));
    EXPECT_EQ(answers[1].result, DownloadResult::Success);
    // Three seconds are 96 frames of 1/32 second. The bound is one-sided because the second
    // transfer adds frames of its own.
    EXPECT_GE(answers[1].time - answers[0].time, 3.0);
    EXPECT_TRUE(bundles->LoadAsset("layouts", "Assets/Layouts/lay_a.json"));
}

TEST_F(AssetsTest, CorruptArchiveFailsItsCrcAndIsSkipped) {
    cqtest::HttpServer server((dir / "www").string());
    auto* bundles = MakeManager();
    ReadIndex(bundles, server.Url("assetbundles"), server.Url("assetbundles/assetbundles_1.1.70"));

    std::string bytes = cqtest::ReadFile(shipped / "ui_items");
    // Flips a single bit in the middle and keeps the length, so the size still agrees and only the
    // checksum can tell. The index was read before the change and still holds the CRC of the good
    // file.
    bytes[bytes.size() / 2] ^= 0x20;
    cqtest::WriteFile(shipped / "ui_items", bytes);
    bundles->DownloadAssetBundle("ui_items", Recorder());
    bundles->DownloadAssetBundle("loot", Recorder());
    ASSERT_TRUE(FramesUntil([&] { return answers.size() == 2; }));
    EXPECT_EQ(answers[0].result, DownloadResult::Unknown);
    EXPECT_EQ(answers[0].error, "CRC mismatch: the archive is corrupt");
    EXPECT_EQ(answers[1].name, "loot");
    EXPECT_EQ(answers[1].result, DownloadResult::Success) << "a skipped archive does not hold up the queue";
    EXPECT_FALSE(cq::AssetBundleLoader::GetItemIcon("it_torch"));
    EXPECT_TRUE(Logged("[Info]AssetBundle ui_items is not loaded."));
    // Cached files are named after their archive followed by "@". rfind with position 0 can match
    // only at the start, so the check fails if any file name begins with "ui_items@".
    for (const auto& e : fs::directory_iterator(dir / "cache/assetbundles"))
        EXPECT_NE(e.path().filename().string().rfind("ui_items@", 0), 0u) << "a corrupt archive is never cached";
    // 200 frames are 6.25 seconds of game time, more than twice the three-second wait before a
    // retry, so a retry would have shown up by now.
    Frames(200);
    EXPECT_EQ(answers.size(), 2u) << "skipped, never retried";
}

TEST_F(AssetsTest, StalledTransfersEndInAnErrorAfterTheTimeout) {
    cqtest::HttpServer server((dir / "www").string());
    cqtest::SilentServer silent;
    eng::TransferOptions quick;
    // Short enough to keep the test quick. Both managers below get it, one to stall on the index
    // and the other on an archive.
    quick.stallTimeout = 0.3f;

    auto* stuck = MakeManager();
    stuck->SetTransferOptions(quick);
    stuck->StartTask(stuck->StartDownloadInfo(silent.Url("assetbundles"), kVersion, "", false));
    // The index is fetched from the root followed by its own name, hence the doubled
    // "assetbundles". Its message names the version, while the one for an ordinary archive names a
    // hash.
    const std::string expected = "occurs when trying to download asset bundle " + silent.Url("assetbundles/assetbundles") +
                                 " with version 101070";
    ASSERT_TRUE(FramesUntil([&] { return Logged(expected); }));
    EXPECT_TRUE(Logged("[Err]error transfer stalled"));
    EXPECT_FALSE(stuck->IsInited());

    auto* probe = MakeManager<ProbeManager>();
    probe->SetTransferOptions(quick);
    ReadIndex(probe, server.Url("assetbundles"), server.Url("assetbundles/assetbundles_1.1.70"));
    // The index came from the working server and only the root moves to the silent one, so the
    // stall hits the archive transfer and not the index read.
    probe->SetRoot(silent.Url("assetbundles"));
    probe->DownloadAssetBundle("sound", Recorder());
    ASSERT_TRUE(FramesUntil([&] { return !answers.empty(); }));
    EXPECT_EQ(answers[0].result, DownloadResult::Unknown);
    // Only the start of the message is compared, so the wording after it may vary.
    EXPECT_EQ(answers[0].error.rfind("transfer stalled", 0), 0u);
}

TEST_F(AssetsTest, QueueAnswersForUnknownLoadedAndRefusedNames) {
    auto* bundles = MakeManager();
    const std::string root = shipped.string();
    ReadIndex(bundles, root, root + "/assetbundles_1.1.70");
    // The answers arrive in the order of the requests. The default responses for an unknown name
    // (Skip) and a loaded one (Continue) both let the queue move on, which is how "loot" at the
    // end still gets loaded. Names that try to leave the folder are simply not in the index and
    // get the same result as "nope".
    for (const char* name : {"nope", "assetbundles", "../assetbundles", "/etc/passwd", "loot"})
        bundles->DownloadAssetBundle(name, Recorder());
    ASSERT_TRUE(FramesUntil([&] { return answers.size() == 5; }));
    EXPECT_EQ(answers[0].result, DownloadResult::NotAvilableName);
    EXPECT_EQ(answers[0].error, "");
    EXPECT_EQ(answers[1].result, DownloadResult::AlreadyLoaded);
    EXPECT_EQ(answers[2].result, DownloadResult::NotAvilableName);
    EXPECT_EQ(answers[3].result, DownloadResult::NotAvilableName);
    EXPECT_EQ(answers[4].result, DownloadResult::Success);

    // Abort empties the queue; Pause tries the same head on the next frame.
    answers.clear();
    int pauses = 0;
    // The first two answers give Pause and the third gives Abort, so "nope" is answered three
    // times, and "sound" behind it must wait.
    bundles->DownloadAssetBundle("nope", Recorder([&](const Answer&) { return ++pauses < 3 ? DownloadResponse::Pause : DownloadResponse::Abort; }));
    bundles->DownloadAssetBundle("sound", Recorder());
    ASSERT_TRUE(FramesUntil([&] { return pauses == 3; }));
    EXPECT_EQ(answers.size(), 3u);
    EXPECT_DOUBLE_EQ(answers[1].time - answers[0].time, kDt);
    Frames(20);
    // Both recorders write to the same list, so an unchanged count shows that "sound" was dropped
    // without even being answered.
    EXPECT_EQ(answers.size(), 3u) << "the aborted queue held sound too";
    EXPECT_FALSE(bundles->LoadAsset("sound", "Assets/Sound/Sfx/click.ogg"));
}

TEST_F(AssetsTest, ExtraInformationAndIndexFaultsLeaveTheManagerNotInited) {
    const std::string root = shipped.string();
    const std::string extra = root + "/assetbundles_1.1.70";
    std::string text = cqtest::ReadFile(extra);
    // Cuts off the first line, which the next check confirms is the entry for the index archive.
    // The other entries stay, so the missing index entry is the only fault in the file.
    std::string noIndexLine = text.substr(text.find('\n') + 1);
    ASSERT_EQ(text.rfind("assetbundles\t", 0), 0u);
    cqtest::WriteFile(dir / "no-index-line", noIndexLine);

    // Each case uses a new manager, so IsInited speaks for that case alone.
    auto* a = MakeManager();
    a->StartTask(a->StartDownloadInfo(root, kVersion, (dir / "no-index-line").string(), false));
    ExpectRefused(a, "[Err]Cant not find extra information of assetbundles");

    auto* b = MakeManager();
    b->StartTask(b->StartDownloadInfo(root, kVersion, (dir / "absent").string(), false));
    ExpectRefused(b, "occurs when trying to get content from " + (dir / "absent").string());

    auto* c = MakeManager();
    c->StartTask(c->StartDownloadInfo(root, kVersion, "assetbundles_9.9.9", true));
    ExpectRefused(c, "[Err]Can not Load text from assetbundles_9.9.9");

    // An index that lists a name leaving the archive folder is refused whole.
    const auto evil = dir / "evil/assetbundles";
    // The index is an archive like the others: a zip whose entry kEntryName holds this JSON. It is
    // well formed apart from the name, and the expected message points at exactly that field.
    std::string index = "{\"archives\":[{\"name\":\"../../outside\",\"hash\":\"" + std::string(32, '0') + "\"}]}";
    eng::ZipWriter w;
    std::string error;
    w.Add(std::string(eng::ArchiveIndex::kEntryName), index, error);
    cqtest::WriteFile(evil / "assetbundles", *w.ToBytes(error));
    auto* d = MakeManager();
    d->StartTask(d->StartDownloadInfo(evil.string(), kVersion, "", false));
    ExpectRefused(d, "archives[0].name '../../outside' is not a plain relative path");
}

// The start-up loader over the shipped archives, with what it reports when loading cannot complete.
class LoaderTest : public AssetsTest {
protected:
    // The base SetUp runs first because it prepares the folders and archives. The handler is set
    // on the class and captures this fixture, so TearDown has to clear it before the fixture goes
    // away.
    void SetUp() override {
        AssetsTest::SetUp();
        cq::AssetBundleLoader::SetFailureHandler([this](const std::string& reason) { failures.push_back(reason); });
    }
    void TearDown() override {
        cq::AssetBundleLoader::SetFailureHandler(nullptr);
        // This switch is shared by all loaders, so it is turned off again even though only one
        // test turns it on.
        cq::AssetBundleLoader::SetWorldsOnDemand(false);
        AssetsTest::TearDown();
    }
    // Runs the loader until it has loaded everything or reported why it cannot.
    cq::AssetBundleLoader* Load() {
        eng::GameObject::Create("Stack")->AddComponent<cq::SceneStackManager>();
        MakeManager();
        auto* loader = eng::GameObject::Create("Loader")->AddComponent<cq::AssetBundleLoader>();
        // Stops at whichever comes first, so tests of failing loads do not run to the frame limit.
        // It has to be EXPECT, because ASSERT cannot be used in a function that returns a value.
        // The caller must still check which of the two outcomes it got.
        EXPECT_TRUE(FramesUntil([&] { return loader->IsLoadingComplete() || !failures.empty(); }));
        Frames(2);
        return loader;
    }
    std::vector<std::string> failures;
};

TEST_F(LoaderTest, ArchiveFolderLoadsWhateverItsName) {
    const fs::path renamed = dir / "www/Game Archives #2";
    fs::rename(shipped, renamed);
    eng::Folders::SetAssets(renamed.string());
    cq::AssetBundleLoader* loader = Load();
    EXPECT_TRUE(loader->IsLoadingComplete()) << (failures.empty() ? "" : failures[0]);
    EXPECT_NE(eng::SceneManager::GetSceneByName("game"), nullptr);
    // The index archive keeps the name "assetbundles" here although the folder is called something
    // else.
    EXPECT_EQ(cq::AssetBundles::Instance()->GetAllAssetBundles().front(), "assetbundles");
}

TEST_F(LoaderTest, ArchiveLinkLeadingOutsideItsFolderIsRefusedByName) {
    // A sound archive reached through a link outside the folder would pass every check but where it lives.
    fs::create_directories(dir / "elsewhere");
    fs::rename(shipped / "ui_items", dir / "elsewhere/ui_items");
    fs::create_symlink(dir / "elsewhere/ui_items", shipped / "ui_items");
    // A link that stays inside is only another name for a file of the folder.
    fs::create_directories(shipped / "store");
    fs::rename(shipped / "loot", shipped / "store/loot");
    // A relative target is resolved from the folder that holds the link, so this one leads to
    // store/loot inside the archive folder.
    fs::create_symlink("store/loot", shipped / "loot");

    cq::AssetBundleLoader* loader = Load();
    EXPECT_FALSE(loader->IsLoadingComplete());
    EXPECT_EQ(eng::SceneManager::GetSceneByName("game"), nullptr);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0], "1 of 6 archives could not be loaded (ui_items); the lines above say why");
    EXPECT_TRUE(Logged("[Err]error the archive is a link leading outside its folder occurs when trying to download asset "
                       "bundle file://" + shipped.string() + "/ui_items"));
    EXPECT_TRUE(Logged("[Err]The game cannot start: 1 of 6 archives"));
    // One refused archive stops the game from starting but not the others from loading. The link
    // that stays inside the folder works as usual.
    EXPECT_TRUE(cq::AssetBundles::Instance()->LoadAsset("loot", "Assets/Maps/Loot/loot.json"));
}

TEST_F(LoaderTest, LoadingThatCannotCompleteIsReportedOnce) {
    // The index is left out of this list on purpose: it has to be readable for the loader to reach
    // the other archives, and it makes up the sixth of the six counted in the message.
    for (const char* name : {"data", "layouts", "loot", "sound", "ui_items"}) {
        std::string bytes = cqtest::ReadFile(shipped / name);
        bytes[bytes.size() / 2] ^= 0x20;
        cqtest::WriteFile(shipped / name, bytes);
    }
    Load();
    // The failures list grows with each report, so these extra frames give a second report the
    // chance to appear before the count is checked.
    Frames(30);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0], "5 of 6 archives could not be loaded (data, layouts, loot, sound, ui_items); the lines above say why");
}

TEST_F(LoaderTest, UnreadableIndexIsReported) {
    fs::remove(shipped / "assetbundles");
    Load();
    ASSERT_EQ(failures.size(), 1u);
    // The start and the address are compared apart because the text between them comes from the
    // failed transfer.
    EXPECT_EQ(failures[0].rfind("the archive index cannot be read: error ", 0), 0u) << failures[0];
    EXPECT_NE(failures[0].find("occurs when trying to download asset bundle file://" + shipped.string() + "/assetbundles"),
              std::string::npos) << failures[0];
}

// A build that fetches each world when it is first entered: the world's tiles, textures and own music
// piece stay out of the start-up loading and come, with the download bar, when LoadWorld asks.
TEST_F(LoaderTest, WorldArchivesLoadWhenTheirWorldIsFirstEntered) {
    for (const char* b : {"ga", "gb"}) {
        cqtest::WriteFile(dir / "content/tiles" / (std::string(b) + "_tiles.json"), TemplateText(b));
        cqtest::WriteFile(dir / "content" / (std::string(b) + "_textures") / "wall.png", "PNG-wall");
        // The file name decides where a piece goes: with --world-music-apart, Music_ga.ogg becomes
        // the archive Music_ga, while title.ogg stays in "sound".
        cqtest::WriteFile(dir / "content/sound/Music" / ("Music_" + std::string(b) + ".ogg"), "OGG-" + std::string(b));
    }
    std::string cmd = (cqtest::BinaryDir() / "cragmoor").string() + " pack --content " + (dir / "content").string() +
                      " --out " + shipped.string() + " --world-music-apart >/dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    // One world's piece goes bad on its way: that world cannot be entered.
    std::string bytes = cqtest::ReadFile(shipped / "Music_gb");
    bytes[bytes.size() / 2] ^= 0x20;
    cqtest::WriteFile(shipped / "Music_gb", bytes);
    std::vector<std::string> events;
    auto onStart = [&](const cq::EventArgs&) { events.push_back("StartLoading"); return false; };
    auto onEnd = [&](const cq::EventArgs&) { events.push_back("EndLoading"); return false; };
    bus->Register(cq::EventNames::StartLoading, cq::EventHandler::Of(onStart), 200);
    bus->Register(cq::EventNames::EndLoading, cq::EventHandler::Of(onEnd), 200);

    // Set before the loader exists, because it decides which archives start-up leaves out.
    cq::AssetBundleLoader::SetWorldsOnDemand(true);
    cq::AssetBundleLoader* loader = Load();
    ASSERT_TRUE(loader->IsLoadingComplete()) << (failures.empty() ? "" : failures[0]);
    auto* bundles = cq::AssetBundles::Instance();
    for (const char* name : {"ga_tiles", "ga_textures", "Music_ga", "Music_gb"}) {
        // A record shows that the index lists the archive. That it is not loaded shows start-up
        // counted itself complete without it, so the damaged Music_gb does no harm yet.
        EXPECT_TRUE(bundles->Record(name)) << name;
        EXPECT_FALSE(bundles->IsLoaded(name)) << name;
    }
    EXPECT_FALSE(bundles->HasAsset("sound", "Assets/Sound/Music/Music_ga.ogg"));
    EXPECT_EQ(cq::AssetBundleLoader::GetMusicClip("title.ogg")->Text(), "OGG-title");
    // Drops the pair of events from start-up, so the check below sees only those sent for entering
    // the world.
    events.clear();

    int entered = 0;
    cq::AssetBundleLoader::LoadWorld("ga", [&] { ++entered; });
    EXPECT_EQ(entered, 0);
    ASSERT_TRUE(FramesUntil([&] { return entered > 0; }));
    EXPECT_EQ(events, (std::vector<std::string>{"StartLoading", "EndLoading"}));
    EXPECT_EQ(cq::AssetBundleLoader::GetMusicClip("Music_ga.ogg")->Text(), "OGG-ga");
    EXPECT_EQ(bundles->LoadAsset("ga_textures", "Assets/Maps/ga/textures/wall.png")->Text(), "PNG-wall");
    EXPECT_TRUE(bundles->LoadAsset<eng::Template>("ga_tiles", "Assets/Maps/ga/tiles/builder.asset"));
    // Once there, and for a world with no archives of its own, at once.
    cq::AssetBundleLoader::LoadWorld("ga", [&] { ++entered; });
    cq::AssetBundleLoader::LoadWorld("plain", [&] { ++entered; });
    // The count goes from 1 to 3 with no frame in between, so both callbacks ran inside their
    // LoadWorld calls.
    EXPECT_EQ(entered, 3);

    cq::AssetBundleLoader::LoadWorld("gb", [&] { ++entered; });
    ASSERT_TRUE(FramesUntil([&] { return !failures.empty(); }));
    Frames(10);
    // When an archive fails, the callback is never called and the failure handler is the only
    // sign. The message names just Music_gb, as the tiles and textures of that world are intact.
    EXPECT_EQ(entered, 3);
    EXPECT_EQ(failures, (std::vector<std::string>{"the archives Music_gb could not be loaded"}));
    EXPECT_FALSE(bundles->IsLoaded("Music_gb"));
}

TEST_F(AssetsTest, LocallyStoredNewerContentIsReadFromTheDataFolder) {
    // The same archives, stored as a newer content version.
    fs::create_directories(dir / "data");
    fs::copy(shipped, dir / "data/assetbundles");
    // The table's name carries the version, so it has to be renamed to match the 1.2.0 set on the
    // next line.
    fs::rename(dir / "data/assetbundles/assetbundles_1.1.70", dir / "data/assetbundles/assetbundles_1.2.0");
    cq::AppVersion::SetVersion({1, 2, 0});
    auto* bundles = MakeManager();
    // Takes no address, unlike the other tests: the manager finds the folder and the version
    // itself, and it must prefer the data folder to the shipped archives, which are also present.
    bundles->SetupLocalResources();
    ASSERT_TRUE(FramesUntil([&] { return bundles->IsInited(); }));
    EXPECT_EQ(bundles->ManifestVersion(), 102000);
    EXPECT_EQ(bundles->AssetbundleRootPath(), "file://" + (dir / "data/assetbundles").string());
}

TEST(AssetBundlesRules, ClassificationAndDefaultResponses) {
    using M = cq::BaseAssetBundlesManager;
    struct Case { std::string error; bool cached; bool network; DownloadResult expected; };
    // With no error, the cache decides: an archive that arrived but is not cached means there was
    // no room. With an error, a missing network outranks the error text, so a 404 without network
    // is NoNetwork. Otherwise 400, 404 and 405 count as CanNotConnect, and everything else tried
    // here, 406 and 500 included, is Unknown.
    const Case cases[] = {
        {"", true, true, DownloadResult::Success},
        {"", false, true, DownloadResult::NoEnoughSpace},
        {"HTTP error 404", true, false, DownloadResult::NoNetwork},
        {"HTTP error 404", false, true, DownloadResult::CanNotConnect},
        {"HTTP error 400", false, true, DownloadResult::CanNotConnect},
        {"HTTP error 405", false, true, DownloadResult::CanNotConnect},
        {"HTTP error 406", false, true, DownloadResult::Unknown},
        {"HTTP error 500", false, true, DownloadResult::Unknown},
        {"CRC mismatch: the archive is corrupt", false, true, DownloadResult::Unknown},
    };
    for (const auto& c : cases) EXPECT_EQ(M::ClassifyResult(c.error, c.cached, c.network), c.expected) << c.error;

    // Only CanNotConnect is tried again by default. A missing network or a full disk would stop
    // the following archives as well, so those abort the queue, while faults of a single archive
    // skip just that one.
    const std::pair<DownloadResult, DownloadResponse> table[] = {
        {DownloadResult::Success, DownloadResponse::Continue},     {DownloadResult::NoNetwork, DownloadResponse::Abort},
        {DownloadResult::CanNotConnect, DownloadResponse::Retry},  {DownloadResult::NotAvilableName, DownloadResponse::Skip},
        {DownloadResult::NoEnoughSpace, DownloadResponse::Abort},  {DownloadResult::AlreadyLoaded, DownloadResponse::Continue},
        {DownloadResult::Unknown, DownloadResponse::Skip},
    };
    for (const auto& [result, response] : table) EXPECT_EQ(M::DefaultResponse("a", result, ""), response);
}

TEST(AssetBundleConstantsTest, LocationsOfEveryKind) {
    using C = cq::AssetBundleConstants;
    struct Case { cq::AssetLocation at; const char* bundle; const char* path; };
    // Most of these add the extension themselves, .json for objects and .png for icons.
    // AudioClipPath only puts the folder in front, so its caller supplies both the subfolder and
    // the extension.
    const Case cases[] = {
        {C::EventModelPath("c_a"), "events", "Assets/Events/events/c_a.json"},
        {C::EventIconPath("c_a"), "events", "Assets/Events/events/c_a.png"},
        {C::ItemIconPath("it_a"), "ui_items", "Assets/UI/Items/it_a.png"},
        {C::SkillIconPath("sk_a"), "skills", "Assets/UI/Skills/sk_a.png"},
        {C::ArtifactIconPath("ar"), "ui_artifacts", "Assets/UI/Artifacts/ar.png"},
        {C::ShardIconPath("sh"), "ui_shards", "Assets/UI/Shards/sh.png"},
        {C::SuitIconPath("su"), "ui_suit", "Assets/UI/Suit/su.png"},
        {C::SuitPrefabPath("su"), "ui_prefabs", "Assets/UI/Prefabs/Suit/su.json"},
        {C::LootObjectPath(), "loot", "Assets/Maps/Loot/loot.json"},
        {C::AudioClipPath("Sfx/a.ogg"), "sound", "Assets/Sound/Sfx/a.ogg"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.at.assetbundle, c.bundle);
        EXPECT_EQ(c.at.assetname, c.path);
    }
}

}  // namespace
