#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/Commands.h"
#include "app/GameSetup.h"
#include "app/RunStart.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Folders.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/task/Task.h"
#include "game/audio/BackgroundMusic.h"
#include "game/character/Character.h"
#include "game/character/Inventory.h"
#include "game/data/DataManager.h"
#include "game/debug/CheatManager.h"
#include "game/dungeon/LevelManager.h"
#include "game/frame/EventNames.h"
#include "game/frame/GameEventDispatcher.h"
#include "game/frame/GameManager.h"
#include "game/home/PlayerManager.h"
#include "game/localization/L10n.h"
#include "game/rules/GameAction.h"
#include "game/save/Account.h"
#include "game/services/AnalyticeManager.h"
#include "game/services/UIQuitGame.h"
#include "support/EventLog.h"
#include "support/TempDir.h"

namespace {

constexpr const char* kLocaleVariables[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};

// The game in-process on the shipped scenes and the archives the build packed, in a fresh home, with the
// system's locale variables cleared.
class Title : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* v : kLocaleVariables) {
            if (const char* was = std::getenv(v)) _saved.emplace_back(v, was);
            unsetenv(v);
        }
        eng::Folders::SetData((home / "data").string());
        eng::Folders::SetConfig((home / "config").string());
        eng::Folders::SetCache((home / "cache").string());
        eng::Folders::SetAssets((cqtest::BinaryDir() / "assetbundles").string());
        eng::Preferences::Reload();
    }
    void TearDown() override {
        cqapp::DisconnectInterface();
        eng::Engine::Shutdown();
        cq::GameAction::Clear();
        cq::L10n::Table().Reset();
        for (auto* set : {&eng::Folders::SetData, &eng::Folders::SetConfig, &eng::Folders::SetCache, &eng::Folders::SetAssets})
            (*set)("");
        eng::Preferences::Reload();
        for (const char* v : kLocaleVariables) unsetenv(v);
        for (auto& [name, value] : _saved) setenv(name.c_str(), value.c_str(), 1);
    }

    // Starts the game as play does, up to the title taking taps.
    void StartToTitle() {
        cqapp::RegisterComponents();
        cqapp::ConnectInterface();
        std::vector<std::string> faults;
        ASSERT_TRUE(cqapp::LoadScenes((cqtest::SourceDir() / "content").string(), faults)) << faults.front();
        eng::SceneManager::LoadSceneAsync("startup", eng::LoadSceneMode::Single);
        ASSERT_TRUE(StepUntil(TitleUp)) << "no title";
    }
    static bool TitleUp() {
        return eng::GameObject::Find("UIRoot/title") && !eng::SceneManager::GetSceneByName("startup");
    }
    // Frames until `done` (archives arrive from a worker thread, so each frame also gives it real time),
    // then a few more for what the frame started to settle.
    static bool StepUntil(const std::function<bool()>& done, int limit = 3000, int settle = 30) {
        for (int i = 0; i < limit; ++i) {
            eng::Engine::Step(1.0f / 30);
            cqapp::FollowInterface();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            if (done()) {
                for (int j = 0; j < settle; ++j) {
                    eng::Engine::Step(1.0f / 30);
                    cqapp::FollowInterface();
                }
                return true;
            }
        }
        return false;
    }
    static cq::GameManager& Game() { return *cq::GameManager::Instance(); }
    static cq::Account4& Account() { return *Game().PlayerManager()->Account(); }

    cqtest::TempDir home;

private:
    std::vector<std::pair<std::string, std::string>> _saved;
};

// What the game holds at a moment: a restart must come back to the same.
struct Census {
    std::size_t objects = 0;
    std::size_t components = 0;
    std::size_t handlers = 0;
    std::size_t rules = 0;
    std::size_t tasks = 0;
    bool operator==(const Census&) const = default;
};

void CountTree(const eng::GameObject& o, Census& c) {
    ++c.objects;
    c.components += o.Components().size();
    for (const auto& child : o.Children()) CountTree(*child, c);
}

// The title music fades in over its authored curve (1.2 s) from the frame the game manager starts, which
// on a first start is the frame the title comes up: that change ends by itself and is not counted.
Census Take() {
    Census c;
    for (const auto& scene : eng::SceneManager::Scenes())
        for (const auto& root : scene->Roots()) CountTree(*root, c);
    if (auto* bus = cq::GameEventDispatcher::Instance()) c.handlers = bus->HandlerCount();
    c.rules = cq::GameAction::Instance().RuleCount();
    c.tasks = eng::Tasks::Count();
    const auto* game = cq::GameManager::Instance();
    if (const auto* music = game ? dynamic_cast<const cq::BackgroundMusic*>(game->Music()) : nullptr; music && music->IsChanging())
        --c.tasks;
    return c;
}

std::ostream& operator<<(std::ostream& out, const Census& c) {
    return out << c.objects << " objects, " << c.components << " components, " << c.handlers << " handlers, "
               << c.rules << " rules, " << c.tasks << " tasks";
}

// A first start takes the language of the system's locale variables in their order of precedence, and a
// stored language the game does not have gives English.
TEST_F(Title, AFirstStartSpeaksTheSystemsLanguage) {
    struct Case {
        std::vector<std::pair<const char*, const char*>> environment;
        const char* stored;
        const char* language;
        const char* start;  // the start button's text
    } cases[] = {
        {{{"LANG", "zh_CN.UTF-8"}}, nullptr, "chs", "开始"},
        {{{"LANGUAGE", "zh_TW:zh"}, {"LANG", "en_US.UTF-8"}}, nullptr, "cht", nullptr},
        {{{"LC_ALL", "de_DE.UTF-8"}, {"LANG", "fr_FR.UTF-8"}}, nullptr, "de", nullptr},
        {{{"LC_MESSAGES", "fr_CA.UTF-8"}}, nullptr, "fr", nullptr},
        {{{"LANG", "en_GB.UTF-8"}}, nullptr, "en", "Start"},
        {{{"LANG", "ja_JP.UTF-8"}}, nullptr, "en", "Start"},
        {{}, nullptr, "en", nullptr},
        {{{"LANG", "de_DE.UTF-8"}}, "xx", "en", nullptr},
    };
    cqtest::WriteFile(home / "s.json", R"({"scene": "startup", "steps": [{"waitFor": "UIRoot/title", "timeout": 3000}]})");
    for (const Case& c : cases) {
        std::filesystem::remove_all(home / "config");
        eng::Preferences::Reload();
        if (c.stored) eng::Preferences::SetString("Language", c.stored);
        for (const char* v : kLocaleVariables) unsetenv(v);
        for (auto& [name, value] : c.environment) setenv(name, value, 1);
        cq::L10n::Table().Reset();
        std::string where = c.environment.empty() ? "no locale" : std::string(c.environment[0].first) + "=" + c.environment[0].second;
        ASSERT_EQ(cqapp::RunPlay({"--headless", "--script", (home / "s.json").string()}), 0) << where;
        EXPECT_EQ(cq::L10n::Table().Language(), c.language) << where;
        if (c.start) {
            EXPECT_EQ(cq::L10n::Table().Item("ids_home_start"), c.start) << where;
        }
    }
}

// A restart tears the whole game down and builds it again: the same objects, handlers, rules and tasks
// as before, however often; the switches and the rate-the-app flag come from the preferences.
TEST_F(Title, ARestartLeavesNothingBehindAndKeepsTheRateFlag) {
    StartToTitle();
    EXPECT_TRUE(Game().IsMusicOn());
    EXPECT_TRUE(Game().IsSoundOn());
    cq::EventArgsPtr result;
    EXPECT_FALSE(cq::GameAction::Instance().RunCondition("CheckRateApp", nullptr, result));
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->Int(0), 0);
    const Census first = Take();

    cq::GameAction::Instance().RunAction("RateApp", nullptr, nullptr);
    for (int restart = 1; restart <= 2; ++restart) {
        cq::GameManager::Restart();
        ASSERT_TRUE(StepUntil([] { return eng::SceneManager::GetSceneByName("startup") != nullptr; }));
        ASSERT_TRUE(StepUntil(TitleUp)) << "restart " << restart;
        EXPECT_EQ(Take(), first) << "restart " << restart;
        EXPECT_TRUE(cq::GameAction::Instance().RunCondition("CheckRateApp", nullptr, result)) << "restart " << restart;
    }
}

// An account file that cannot be read is moved aside with its bytes, a fresh account is played, and the
// title says so once: not again after a restart.
TEST_F(Title, AnUnreadableSaveIsSetAsideAndThePlayerToldOnce) {
    std::filesystem::create_directories(home / "data");
    const std::string bytes = "not an account";
    cqtest::WriteFile(home / "data" / "account.sav", bytes);
    StartToTitle();
    EXPECT_NE(eng::GameObject::Find("UIRoot/dialog_save_unreadable"), nullptr);
    std::vector<std::filesystem::path> aside;
    for (const auto& e : std::filesystem::directory_iterator(home / "data"))
        if (e.path().filename().string().rfind("account.sav.unreadable-", 0) == 0) aside.push_back(e.path());
    ASSERT_EQ(aside.size(), 1u);
    std::string kept;
    ASSERT_TRUE(eng::AtomicFile::Read(aside[0].string(), kept));
    EXPECT_EQ(kept, bytes);
    EXPECT_NE(Game().PlayerManager()->Account(), nullptr);

    cq::GameManager::Restart();
    ASSERT_TRUE(StepUntil([] { return eng::SceneManager::GetSceneByName("startup") != nullptr; }));
    ASSERT_TRUE(StepUntil(TitleUp));
    EXPECT_EQ(eng::GameObject::Find("UIRoot/dialog_save_unreadable"), nullptr);
}

// One that cannot be moved aside either (here the aside name would pass the system's limit on a path) stays
// as it is: the title says that this session is not saved, and a save writes nothing over the file.
TEST_F(Title, AnUnreadableSaveThatCannotBeMovedHoldsTheSavesBack) {
    const std::filesystem::path data = cqtest::DeepFolder(home.Path(), 4064);
    eng::Folders::SetData(data.string());
    const std::string bytes = "not an account";
    cqtest::WriteFile(data / "account.sav", bytes);
    StartToTitle();
    EXPECT_NE(eng::GameObject::Find("UIRoot/dialog_save_held"), nullptr);
    EXPECT_EQ(eng::GameObject::Find("UIRoot/dialog_save_unreadable"), nullptr);
    ASSERT_TRUE(Game().PlayerManager()->SavingHeld());
    Game().PlayerManager()->SaveDocument();
    EXPECT_EQ(cqtest::ReadFile(data / "account.sav"), bytes);
}

// The title's buttons: the start goes home once, the back key asks about quitting, and quitting ends the
// analytics session and the application.
TEST_F(Title, TheButtonsStartAskAndQuit) {
    StartToTitle();
    cqtest::EventLog log;
    log.Listen(cq::EventNames::EnterHome, -1000);
    eng::GameObject* title = eng::GameObject::Find("UIRoot/title");
    ASSERT_NE(title, nullptr);
    for (const auto& c : title->Components()) {
        if (!c->AcceptsMessage("OnGoToHome")) continue;
        c->HandleMessage("OnGoToHome", "");
        c->HandleMessage("OnGoToHome", "");
    }
    EXPECT_EQ(log.Of(cq::EventNames::EnterHome), (std::vector<std::string>{"EnterHome(1)"}));

    cq::GameEventDispatcher::Instance()->CallInversely(cq::EventNames::EscapeKey);
    eng::GameObject* quit = eng::GameObject::Find("UIRoot/dialog_quit_game");
    ASSERT_NE(quit, nullptr);
    auto* dialog = quit->GetComponent<cq::UIQuitGame>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(cq::AnalyticeManager::Started());
    EXPECT_FALSE(eng::Engine::QuitRequested());
    dialog->QuitGame();
    EXPECT_FALSE(cq::AnalyticeManager::Started());
    EXPECT_TRUE(eng::Engine::QuitRequested());
}

// The cheats change the account anywhere, and the run's hero only in a run.
TEST_F(Title, CheatsChangeTheAccountAndTheRunInPlay) {
    StartToTitle();
    const int coins = Account().coin;
    cq::CheatManager::AddCoin(25);
    EXPECT_EQ(Account().coin, coins + 25);
    for (auto [asked, points] : {std::pair{3, 3}, std::pair{12, 8}, std::pair{0, 0}}) {
        cq::CheatManager::UnLockLevel(asked);
        ASSERT_NE(Account().Checkpoints(), nullptr);
        EXPECT_EQ(static_cast<int>(Account().Checkpoints()->size()), points) << asked;
    }
    cq::CheatManager::UnLockLevel(2);
    EXPECT_EQ(Account().Checkpoints()->back(), std::optional<std::string>("SavePoint02"));
    const std::string shard = cq::DataManager::Instance()->GetKey<cq::ShardInfo>(0);
    const int shards = Account().GetShardCount(shard);
    cq::CheatManager::AddChip(shard, 4);
    cq::CheatManager::AddChip("no_such_shard", 4);
    EXPECT_EQ(Account().GetShardCount(shard), shards + 4);
    cq::CheatManager::TargetTimeToTasks("7", "30");
    ASSERT_NE(Account().TaskUpdateTime(), nullptr);
    EXPECT_EQ(Account().TaskUpdateTime()->milliseconds, (7 * 60 + 30) * 60 * 1000);
    cq::CheatManager::TargetTimeToTasks("25", "0");
    EXPECT_EQ(Account().TaskUpdateTime()->milliseconds, (7 * 60 + 30) * 60 * 1000);
    // Outside a run the hero's cheats do nothing.
    EXPECT_FALSE(cq::CheatManager::InRun());
    cq::CheatManager::AddPlayerHP(5);

    cqapp::RunRequest request;
    request.seed = 7;
    cqapp::RunStart start(request);
    std::string error;
    ASSERT_TRUE(StepUntil([&] { return start.Poll(error) != cqapp::RunStart::State::Waiting; })) << error;
    ASSERT_TRUE(StepUntil([] { return cq::CheatManager::InRun(); }));
    cq::LevelManager* level = Game().LevelManager();
    cq::Character& hero = *level->Player();
    cqtest::EventLog log;
    for (auto name : {cq::EventNames::HPChanged, cq::EventNames::DefChanged, cq::EventNames::AtkChanged,
                      cq::EventNames::TileInventory})
        log.Listen(name, -1000);
    struct Raise {
        void (*cheat)(int);
        cq::AttributeType type;
        std::string_view event;
    };
    for (const Raise& r : {Raise{cq::CheatManager::AddPlayerHP, cq::AttributeType::HP, cq::EventNames::HPChanged},
                           Raise{cq::CheatManager::AddPlayerDefense, cq::AttributeType::DEF, cq::EventNames::DefChanged},
                           Raise{cq::CheatManager::AddPlayerDamage, cq::AttributeType::ATT, cq::EventNames::AtkChanged}}) {
        const int most = hero.Source(r.type), now = hero[r.type];
        r.cheat(5);
        EXPECT_EQ(hero.Source(r.type), most + 5) << r.event;
        EXPECT_EQ(hero[r.type], now + 5) << r.event;
        EXPECT_EQ(log.Of(r.event), (std::vector<std::string>{std::string(r.event) + "(5," + std::to_string(now + 5) + ")"}));
    }
    const std::string item = cq::DataManager::Instance()->GetKey<cq::InventoryItemInfo>(0);
    const int id = cq::DataManager::Instance()->GetId<cq::InventoryItemInfo>(item);
    const int had = level->GetInventoryItemCount(id);
    cq::CheatManager::AddItem(item, 1);
    EXPECT_EQ(level->GetInventoryItemCount(id), had + 1);
    EXPECT_EQ(log.Of(cq::EventNames::TileInventory),
              (std::vector<std::string>{"TileInventory(" + std::to_string(id) + ",1,1,1)"}));
}

}  // namespace
