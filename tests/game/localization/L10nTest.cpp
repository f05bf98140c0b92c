// The interface language over real archives made by the pack tool: loading a language, falling back to
// English, the start-up choice, and labels that follow the language.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Console.h"
#include "engine/platform/Folders.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFields.h"
#include "game/assets/AssetBundles.h"
#include "game/assets/AssetComponents.h"
#include "game/frame/EventNames.h"
#include "game/frame/FrameComponents.h"
#include "game/frame/GameConstant.h"
#include "game/localization/L10n.h"
#include "game/localization/LocalizationComponents.h"
#include "game/localization/UGUIL10nComp.h"
#include "support/EventLog.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using cq::L10n;

// Game time per simulated frame, about 33 ms. Frames pauses far less real time than this, so the
// game clock can run ahead of the wall clock.
constexpr float kDt = 1.0f / 30;

// Packs a private archive holding only English and Simplified Chinese, then starts a scene with
// the event dispatcher and the bundle loader. The archive is not loaded here: a test calls
// LoadData itself, so it can also act while no table is readable yet.
class L10nTest : public ::testing::Test {
protected:
    // Order matters: the folders point into the temporary directory before the preferences are
    // reloaded, and the archive is packed before the scene that holds AssetBundles starts.
    void SetUp() override {
        eng::RegisterUiComponents();
        cq::RegisterFrameComponents();
        cq::RegisterAssetComponents();
        cq::RegisterLocalizationComponents();
        L10n::Table().Reset();
        eng::Folders::SetCache((dir / "cache").string());
        eng::Folders::SetData((dir / "data").string());
        eng::Folders::SetConfig((dir / "config").string());
        eng::Folders::SetAssets((dir / "assetbundles").string());
        eng::Preferences::Reload();
        // German is left out on purpose: its table is missing from the archive.
        cqtest::WriteFile(dir / "content/texts/en.json",
                          R"({"ids_hello": "Hello", "ids_coins": "x{0}", "ids_other": "Other"})");
        cqtest::WriteFile(dir / "content/texts/chs.json", R"({"ids_hello": "你好", "ids_coins": "×{0}"})");
        // Runs the real pack command of the built game with its output dropped, so on failure only
        // the command line is shown. A failed ASSERT here makes gtest skip the test body, yet
        // TearDown still runs.
        const std::string cmd = (cqtest::BinaryDir() / "cragmoor").string() + " pack --content " +
                                (dir / "content").string() + " --out " + (dir / "assetbundles").string() + " >/dev/null 2>&1";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
        // The listener captures this fixture, so TearDown has to remove it by its token before the
        // fixture is destroyed.
        token = eng::Console::AddListener([this](const std::string& l, const std::string&, eng::LogType) { lines.push_back(l); });
        eng::SceneManager::ClearCatalog();
        eng::SceneManager::AddSceneData("base", nlohmann::json::parse(R"({"objects": [
            {"name": "Events", "components": [{"type": "GameEventDispatcher"}]},
            {"name": "Assets", "components": [{"type": "AssetBundles"}]}]})"), "base");
        eng::SceneManager::LoadSceneAsync("base");
        // The scene loads asynchronously and the dispatcher is one of its objects, so a frame has
        // to pass before events can be listened for.
        Frames(1);
        events.Listen(cq::EventNames::LanguageChanged);
    }
    void TearDown() override {
        events.Stop();
        eng::Console::RemoveListener(token);
        eng::Engine::Shutdown();
        eng::SceneManager::ClearCatalog();
        L10n::Table().Reset();
        // CountReads installs a source that captures the fixture; left in place, the shared table
        // would call into a destroyed object during the next test.
        L10n::SetTableSource(nullptr);
        for (auto set : {eng::Folders::SetCache, eng::Folders::SetData, eng::Folders::SetConfig, eng::Folders::SetAssets})
            set("");
        eng::Preferences::Reload();
    }

    // The pause lets real time pass between steps. A wait of 600 frames therefore covers 20 s of
    // game time but may last little more than 0.12 s on the wall clock.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            eng::Engine::Step(kDt);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }
    // Works in two stages, because the bundle can be requested only once the local resources are
    // set up. Each stage polls for at most 600 frames and then asserts, so a stalled load becomes
    // a failure instead of a hang.
    void LoadData() {
        auto* bundles = cq::AssetBundles::Instance();
        ASSERT_TRUE(bundles);
        bundles->SetupLocalResources();
        for (int i = 0; i < 600 && !bundles->IsInited(); ++i) Frames(1);
        ASSERT_TRUE(bundles->IsInited());
        bundles->DownloadAssetBundle("data", nullptr);
        for (int i = 0; i < 600 && !bundles->IsLoaded("data"); ++i) Frames(1);
        ASSERT_TRUE(bundles->IsLoaded("data"));
    }
    // Reads through the real archives and counts each read.
    void CountReads() {
        // Wraps the normal reader rather than replacing its data, so the texts stay those of the
        // packed archive while every path asked for is noted.
        L10n::SetTableSource([this](const std::string& path) {
            reads.push_back(path);
            return L10n::ReadArchiveTable(path);
        });
    }
    // Counts over everything logged since SetUp; a test that wants the warnings of one step has to
    // clear lines first. A line counts once even if the marker occurs in it twice.
    int Warnings() const {
        int n = 0;
        for (const auto& l : lines) n += l.find("[Warn]") != std::string::npos;
        return n;
    }
    // A label object as a template authors it; one frame wakes it.
    eng::GameObject* Label(const std::string& name, const std::string& key, bool autoRefresh) {
        // nlohmann turns a brace list made wholly of pairs that start with a string into an object
        // and other lists into arrays; the brace depth here makes "objects" and "components"
        // arrays. The name serves as scene and object name alike, so each label in a test needs
        // its own. The text "authored" shows whether the label was ever refreshed.
        nlohmann::json scene = {{"objects",
                                 {{{"name", name},
                                   {"components",
                                    {{{"type", "Text"}, {"text", "authored"}},
                                     {{"type", "UGUIL10nComp"}, {"_key", key}, {"_autoRefresh", autoRefresh}}}}}}}};
        eng::SceneManager::AddSceneData(name, scene, name);
        eng::SceneManager::LoadSceneAsync(name);
        Frames(1);
        return eng::GameObject::Find(name);
    }
    static std::string Shown(eng::GameObject* o) { return o->GetComponent<eng::Text>()->text; }

    // Declared first and so destroyed last, after the other members are gone.
    cqtest::TempDir dir;
    cqtest::EventLog events;
    std::vector<std::string> lines;
    // Paths in the order they were read; stays empty until CountReads is called.
    std::vector<std::string> reads;
    int token = 0;
};

TEST_F(L10nTest, SettingALanguageLoadsItsTableOnceAndRaisesOnce) {
    LoadData();
    CountReads();
    EXPECT_EQ(L10n::Table()["ids_hello"], "ids_hello");  // no language yet: keys show as themselves
    L10n::Table().SetLanguage("chs");
    // Setting the language already in use must neither read nor raise again: one path and one
    // event are expected for the two calls.
    L10n::Table().SetLanguage("chs");
    EXPECT_EQ(reads, std::vector<std::string>{"Assets/Data/Localization/chs.asset"});
    EXPECT_EQ(events.Of(cq::EventNames::LanguageChanged), std::vector<std::string>{"LanguageChanged(chs)"});
    EXPECT_EQ(L10n::Table().Language(), "chs");
    EXPECT_EQ(L10n::Table().LocalizationAssetPath(), "Assets/Data/Localization/chs.asset");
    EXPECT_EQ(L10n::Table()["ids_hello"], "你好");
    // English does have a text for ids_other, yet the key is shown. The fallback to English
    // replaces a whole table, not single keys, and a missing key logs no warning.
    EXPECT_EQ(L10n::Table().Item("ids_other"), "ids_other");  // not translated yet: shows the key
    EXPECT_EQ(Warnings(), 0);
}

TEST_F(L10nTest, AMissingTableOrAnUnknownCodeFallsBackToEnglishWithOneWarning) {
    LoadData();
    for (const char* code : {"de", "xx"}) {
        // Without the reset the second round would start with English already loaded from the
        // first, and neither its warning nor its event could be told apart from a language that
        // was simply kept.
        L10n::Table().Reset();
        lines.clear();
        events.lines.clear();
        L10n::Table().SetLanguage(code);
        // The language reports what was really loaded, not the code asked for, and the event
        // carries the same "en".
        EXPECT_EQ(L10n::Table().Language(), "en") << code;
        EXPECT_EQ(L10n::Table()["ids_hello"], "Hello") << code;
        EXPECT_EQ(Warnings(), 1) << code;
        EXPECT_EQ(events.Of(cq::EventNames::LanguageChanged), std::vector<std::string>{"LanguageChanged(en)"}) << code;
    }
}

TEST_F(L10nTest, ALanguageSetBeforeTheArchivesAreReadIsLoadedAtTheGamesSetUp) {
    // A command line's choice comes before the archives; the stored preference must not override it.
    eng::Preferences::SetString(std::string(cq::GameConstant::Language), "en");
    L10n::Table().SetLanguage("chs");
    EXPECT_EQ(L10n::Table().Language(), "chs");
    // Before the archives are readable the choice is only remembered: no table, no event and, as
    // the last check shows, no warning either.
    EXPECT_FALSE(L10n::Table().HasTable());
    EXPECT_TRUE(events.Of(cq::EventNames::LanguageChanged).empty());
    LoadData();
    L10n::Table().ChooseStartLanguage();
    EXPECT_EQ(L10n::Table()["ids_hello"], "你好");
    EXPECT_EQ(events.Of(cq::EventNames::LanguageChanged), std::vector<std::string>{"LanguageChanged(chs)"});
    EXPECT_EQ(Warnings(), 0);
}

TEST_F(L10nTest, TheStartLanguageIsTheStoredPreferenceElseTheSystems) {
    LoadData();
    const std::string key(cq::GameConstant::Language);
    ASSERT_FALSE(eng::Preferences::HasKey(key));
    const char* before = std::getenv("LANGUAGE");
    // Copied because the pointer from getenv may no longer be valid once setenv changes the
    // variable.
    const std::string saved = before ? before : "";
    ::setenv("LANGUAGE", "zh_TW:zh", 1);
    // LANGUAGE is a list in order of preference. The first entry, zh_TW, decides; the plain zh
    // after it would have given chs.
    EXPECT_EQ(L10n::StartLanguage(), "cht");
    eng::Preferences::SetString(key, "fr");
    EXPECT_EQ(L10n::StartLanguage(), "fr");
    eng::Preferences::DeleteKey(key);
    // The checks above are EXPECTs, so a failure still reaches this restore. An unset variable is
    // unset again rather than left empty.
    if (before) ::setenv("LANGUAGE", saved.c_str(), 1);
    else ::unsetenv("LANGUAGE");

    eng::Preferences::SetString(key, "chs");
    L10n::Table().ChooseStartLanguage();
    EXPECT_EQ(L10n::Table()["ids_hello"], "你好");
    L10n::Table().ChooseStartLanguage();  // a second set-up (a restart of the game scene) changes nothing
    EXPECT_EQ(events.Of(cq::EventNames::LanguageChanged).size(), 1u);
}

TEST(L10nLocale, SystemLocalesMapToTheFiveLanguages) {
    // The script or region picks the Chinese variant, and plain zh counts as Simplified. Encoding
    // suffixes are ignored and a hyphen works like an underscore. The language part must match
    // whole, so "deu" is not German but falls to English like other unsupported locales.
    const std::pair<const char*, const char*> cases[] = {
        {"zh_CN", "chs"}, {"zh_CN.UTF-8", "chs"}, {"zh", "chs"},         {"zh_SG", "chs"},   {"zh-Hans", "chs"},
        {"zh_TW", "cht"}, {"zh_HK.UTF-8", "cht"}, {"zh_Hant_TW", "cht"}, {"zh_MO", "cht"},   {"de_DE", "de"},
        {"de_AT", "de"},  {"fr_CA", "fr"},        {"fr", "fr"},          {"en_GB", "en"},    {"ja_JP", "en"},
        {"C", "en"},      {"", "en"},             {"deu", "en"},         {"pt_BR", "en"},
    };
    for (const auto& [locale, code] : cases) EXPECT_EQ(L10n::LanguageOfLocale(locale), code) << locale;
}

TEST_F(L10nTest, LabelsShowTheirKeysTextAndFollowTheLanguage) {
    LoadData();
    L10n::Table().SetLanguage("en");
    eng::GameObject* hello = Label("Hello", "ids_hello", true);
    eng::GameObject* coins = Label("Coins", "ids_coins", false);
    eng::GameObject* missing = Label("Missing", "ids_missing", true);
    eng::GameObject* missingFormat = Label("MissingFormat", "ids_missing_{0}", false);
    ASSERT_TRUE(hello && coins && missing && missingFormat);
    EXPECT_EQ(Shown(hello), "Hello");
    EXPECT_EQ(Shown(coins), "authored");  // a format label waits for its values
    EXPECT_EQ(Shown(missing), "ids_missing");

    auto* coinsText = coins->GetComponent<cq::UGUIL10nComp>();
    // The value fills {0} of the English "x{0}", giving "x3", and the label keeps it for later
    // refreshes.
    coinsText->SetText({3});
    EXPECT_EQ(Shown(coins), "x3");
    missingFormat->GetComponent<cq::UGUIL10nComp>()->SetText({7});
    EXPECT_EQ(Shown(missingFormat), "ids_missing_7");  // the key is the whole format

    // A new key shows only at the next refresh.
    auto* helloText = hello->GetComponent<cq::UGUIL10nComp>();
    helloText->SetKey("ids_other");
    EXPECT_EQ(Shown(hello), "Hello");
    helloText->Refresh();
    EXPECT_EQ(Shown(hello), "Other");

    // Switching the language refreshes every label, format labels with the values they were given.
    helloText->SetKey("ids_hello");
    // The key was set back without a refresh, so the label still shows "Other"; the language event
    // alone must pick up both the pending key and the new table.
    L10n::Table().SetLanguage("chs");
    EXPECT_EQ(Shown(hello), "你好");
    EXPECT_EQ(Shown(coins), "×3");
    EXPECT_EQ(Shown(missing), "ids_missing");

    // A destroyed label no longer listens.
    eng::GameObject::Destroy(hello);
    // Lets a frame pass after Destroy, so the next language event is raised with the label gone
    // and must still reach the remaining ones.
    Frames(1);
    L10n::Table().SetLanguage("en");
    EXPECT_EQ(Shown(coins), "x3");
}

}  // namespace
