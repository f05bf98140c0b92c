// A whole game world for the run tests: the long-lived managers in a base scene of their own, the real
// content tables, the shipped scenes, and the asset archives that `cragmoor pack` makes from the content
// folder, all driven frame by frame at a fixed step.
#pragma once

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "DungeonFixture.h"
#include "engine/platform/Folders.h"
#include "engine/platform/Preferences.h"
#include "game/assets/AssetBundles.h"
#include "game/assets/AssetComponents.h"
#include "game/data/DataComponents.h"
#include "game/dungeon/DungeonComponents.h"
#include "game/dungeon/DungeonServices.h"
#include "game/dungeon/LevelManager.h"
#include "game/dungeon/LootManager.h"
#include "game/frame/EventNames.h"
#include "game/frame/GameManager.h"
#include "game/home/PlayerManager.h"

namespace dungeontest {

namespace fs = std::filesystem;

constexpr float kDt = 1.0f / 32;

class RunWorld : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        packed = new cqtest::TempDir();
        const std::string cmd = (cqtest::BinaryDir() / "cragmoor").string() + " pack --content " + ContentDir().string() +
                                " --out " + (packed->Path() / "assetbundles").string() + " >/dev/null 2>&1";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    }
    static void TearDownTestSuite() {
        delete packed;
        packed = nullptr;
    }

    void SetUp() override {
        eng::Folders::SetData((dir / "data").string());
        eng::Folders::SetCache((dir / "cache").string());
        eng::Folders::SetConfig((dir / "config").string());
        eng::Folders::SetAssets((packed->Path() / "assetbundles").string());
        eng::Preferences::Reload();
        cq::RegisterFrameComponents();
        cq::RegisterAssetComponents();
        cq::RegisterDataComponents();
        cq::RegisterDungeonComponents();
        if (!eng::ComponentRegistry::Has("PlayerManager"))
            eng::ComponentRegistry::Register<cq::PlayerManager>("PlayerManager");
        eng::SceneManager::ClearCatalog();
        std::vector<std::string> errors;
        eng::SceneManager::LoadCatalog((ContentDir() / "scenes").string(), errors);
        for (const auto& e : errors) ADD_FAILURE() << e;
        eng::SceneManager::AddSceneData("run_base", BaseScene(), "run_base");
        eng::SceneManager::LoadSceneAsync("run_base");
        Frames(1);
        ASSERT_TRUE(cq::GameManager::Instance());
        ASSERT_TRUE(Level());
        LoadArchives({"layouts", "rooms", "galleries_tiles"});
    }
    void TearDown() override {
        log.Stop();
        eng::Engine::Shutdown();
        eng::SceneManager::ClearCatalog();
        cq::GameAction::Clear();
        cq::DungeonServices::SetInterstitialAd(nullptr);
        for (auto set : {eng::Folders::SetCache, eng::Folders::SetData, eng::Folders::SetConfig, eng::Folders::SetAssets})
            set("");
        eng::Preferences::Reload();
    }

    static nlohmann::json BaseScene() {
        auto ref = [](const char* path) { return nlohmann::json{{"ref", path}}; };
        return nlohmann::json{{"objects", {
            {{"name", "Events"}, {"components", {{{"type", "GameEventDispatcher"}}}}},
            {{"name", "Data"}, {"components", {{{"type", "DataManager"}, {"_tableFolder", (ContentDir() / "tables").string()}}}}},
            {{"name", "Scenes"}, {"components", {{{"type", "SceneStackManager"}}}}},
            {{"name", "Assets"}, {"components", {{{"type", "AssetBundles"}}}}},
            {{"name", "Player"}, {"components", {{{"type", "PlayerManager"}}}}},
            {{"name", "Map"}, {"components", {{{"type", "MapManager"}}}}},
            {{"name", "Level"}, {"components", {{{"type", "LevelManager"}}}}},
            {{"name", "Loot"}, {"components", {{{"type", "LootManager"}}}}},
            {{"name", "GameManager"}, {"components", {{{"type", "GameManager"}, {"_mapManager", ref("Map")},
                {"_levelManager", ref("Level")}, {"_playerManager", ref("Player")}, {"_lootManager", ref("Loot")}}}}},
        }}};
    }

    void LoadArchives(std::initializer_list<const char*> names) {
        auto* bundles = cq::AssetBundles::Instance();
        ASSERT_TRUE(bundles);
        bundles->SetupLocalResources();
        ASSERT_TRUE(FramesUntil([&] { return bundles->IsInited(); }));
        int pending = static_cast<int>(names.size());
        for (const char* n : names)
            bundles->DownloadAssetBundle(n, [&pending](const std::string& name, cq::DownloadResult r, const std::string& e) {
                EXPECT_EQ(r, cq::DownloadResult::Success) << name << ": " << e;
                --pending;
                return cq::DownloadResponse::Continue;
            });
        ASSERT_TRUE(FramesUntil([&] { return pending == 0; }));
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) eng::Engine::Step(kDt);
    }
    template <typename Pred>
    bool FramesUntil(Pred done, int most = 2000) {
        for (int i = 0; i < most; ++i) {
            if (done()) return true;
            eng::Engine::Step(kDt);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return done();
    }

    static cq::LevelManager* Level() { return cq::GameManager::Instance()->LevelManager(); }
    static cq::MapManager* Map() { return cq::GameManager::Instance()->MapManager(); }
    static cq::PlayerManager* Player() { return cq::GameManager::Instance()->PlayerManager(); }
    static cq::LootManager* Loot() { return cq::GameManager::Instance()->LootManager(); }
    static cq::DataManager* Data() { return cq::DataManager::Instance(); }
    static cq::EventDispatcher* Bus() { return cq::GameEventDispatcher::Instance(); }

    template <typename T>
    static int Id(const std::string& key) { return Data()->GetId<T>(key); }

    // Plays the loading curtain's part: what the run asks for comes back as the matching load.
    void RelayLoads() {
        auto& h = relays.emplace_back([](const cq::EventArgs& a) {
            Bus()->Call(cq::EventNames::LoadSceneInDungeon, a);
            return false;
        });
        Bus()->Register(cq::EventNames::SwitchSceneInDungeon, cq::EventHandler::Of(h), 900);
    }

    // Enters a world from home and waits until its first floor is ready.
    void StartRun(int level, int offset, int start) {
        bool ready = false;
        auto onReady = [&](const cq::EventArgs&) { return ready = true, false; };
        Bus()->Register(cq::EventNames::FinishSwitchSceneAnimation, cq::EventHandler::Of(onReady), 900);
        Bus()->Call(cq::EventNames::LoadDungeon, cq::EventArgs3Int(level, offset, start));
        EXPECT_TRUE(FramesUntil([&] { return ready; }));
        Bus()->Unregister(cq::EventNames::FinishSwitchSceneAnimation, cq::EventHandler::Of(onReady));
    }

    // Goes down and waits for the new floor.
    void GoDown(float delay, int levels) {
        bool ready = false;
        auto onReady = [&](const cq::EventArgs&) { return ready = true, false; };
        Bus()->Register(cq::EventNames::FinishSwitchSceneAnimation, cq::EventHandler::Of(onReady), 900);
        Level()->DelayLoadNextFloor(delay, levels);
        EXPECT_GT(Level()->TileProtection(), 0);
        EXPECT_TRUE(FramesUntil([&] { return ready; }));
        Bus()->Unregister(cq::EventNames::FinishSwitchSceneAnimation, cq::EventHandler::Of(onReady));
    }

    static inline cqtest::TempDir* packed = nullptr;
    cqtest::TempDir dir;
    EventLog log;
    std::list<std::function<bool(const cq::EventArgs&)>> relays;
};

}  // namespace dungeontest
