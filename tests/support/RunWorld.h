// The pieces of a real run world, shared by the run and battle tests and the battle benchmark: the
// folders it writes to, the content folder packed into archives, the long-lived managers in a base scene
// of their own, frame stepping, the archives a run needs, entering a run, and the tear-down that leaves nothing behind
// for the next world. Free of any test framework, so a benchmark can build its world the same way.
#pragma once

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Random.h"
#include "engine/platform/Folders.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneManager.h"
#include "game/assets/AssetBundles.h"
#include "game/assets/AssetComponents.h"
#include "game/data/DataComponents.h"
#include "game/dungeon/DungeonComponents.h"
#include "game/dungeon/DungeonServices.h"
#include "game/frame/EventArgs.h"
#include "game/frame/EventNames.h"
#include "game/frame/GameManager.h"
#include "game/frame/FrameComponents.h"
#include "game/frame/GameEventDispatcher.h"
#include "game/home/PlayerManager.h"
#include "game/rules/GameAction.h"

namespace cqtest {

inline std::filesystem::path ContentDir() { return std::filesystem::path(CQ_SOURCE_DIR) / "content"; }

// Packs the content folder into `out` with the game's own binary, with the icons the build drew beside
// it when there are any; the command that failed, or "".
inline std::string PackWithBinary(const std::filesystem::path& binary, const std::filesystem::path& out) {
    const std::filesystem::path icons = binary.parent_path() / "icons";
    std::error_code ec;
    const std::string withIcons = std::filesystem::is_directory(icons, ec) ? " --icons " + icons.string() : "";
    const std::string cmd = binary.string() + " pack --content " + ContentDir().string() + withIcons + " --out " +
                            out.string() + " >/dev/null 2>&1";
    return std::system(cmd.c_str()) == 0 ? std::string() : cmd;
}

// A world's data, cache and config under `run`; its archives from `assets`.
inline void PointFolders(const std::filesystem::path& run, const std::filesystem::path& assets) {
    eng::Folders::SetData((run / "data").string());
    eng::Folders::SetCache((run / "cache").string());
    eng::Folders::SetConfig((run / "config").string());
    eng::Folders::SetAssets(assets.string());
    eng::Preferences::Reload();
}

inline void ResetFolders() {
    for (auto set : {eng::Folders::SetCache, eng::Folders::SetData, eng::Folders::SetConfig, eng::Folders::SetAssets})
        set("");
    eng::Preferences::Reload();
}

// What a run's scenes are made of; the battle world registers its own components on top.
inline void RegisterRunComponents() {
    cq::RegisterFrameComponents();
    cq::RegisterAssetComponents();
    cq::RegisterDataComponents();
    cq::RegisterDungeonComponents();
    if (!eng::ComponentRegistry::Has("PlayerManager"))
        eng::ComponentRegistry::Register<cq::PlayerManager>("PlayerManager");
}

// One long-lived manager of the base scene: its object, its component, and the GameManager field that
// refers to it.
struct RunManager {
    const char* object;
    const char* type;
    const char* field;
};

// The managers every run has; a battle world appends its BattleManager.
inline std::vector<RunManager> RunManagers() {
    return {{"Player", "PlayerManager", "_playerManager"},
            {"Map", "MapManager", "_mapManager"},
            {"Level", "LevelManager", "_levelManager"},
            {"Loot", "LootManager", "_lootManager"}};
}

// The event bus, the data layer over the shipped tables, the scene stack and the archives, then the
// managers, then the GameManager that refers to each of them.
inline nlohmann::json BaseScene(const std::vector<RunManager>& managers) {
    nlohmann::json objects = {
        {{"name", "Events"}, {"components", {{{"type", "GameEventDispatcher"}}}}},
        {{"name", "Data"}, {"components", {{{"type", "DataManager"}, {"_tableFolder", (ContentDir() / "tables").string()}}}}},
        {{"name", "Scenes"}, {"components", {{{"type", "SceneStackManager"}}}}},
        {{"name", "Assets"}, {"components", {{{"type", "AssetBundles"}}}}},
    };
    nlohmann::json game = {{"type", "GameManager"}};
    for (const auto& m : managers) {
        objects.push_back({{"name", m.object}, {"components", {{{"type", m.type}}}}});
        game[m.field] = nlohmann::json{{"ref", m.object}};
    }
    objects.push_back({{"name", "GameManager"}, {"components", {game}}});
    return nlohmann::json{{"objects", objects}};
}

inline void Step(float dt, int frames) {
    for (int i = 0; i < frames; ++i) eng::Engine::Step(dt);
}

// Steps until `done`, at most `most` frames; each frame leaves the transfer threads a moment to finish.
inline bool StepUntil(const std::function<bool()>& done, float dt, int most) {
    for (int i = 0; i < most; ++i) {
        if (done()) return true;
        eng::Engine::Step(dt);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return done();
}

// The shipped scenes in the catalog, `scene` added as `name` and loaded, and one frame for it to wake;
// the catalog's errors.
inline std::vector<std::string> OpenBaseScene(const std::string& name, const nlohmann::json& scene, float dt) {
    eng::SceneManager::ClearCatalog();
    std::vector<std::string> errors;
    eng::SceneManager::LoadCatalog((ContentDir() / "scenes").string(), errors);
    eng::SceneManager::AddSceneData(name, scene, name);
    // The world's floors follow from a fixed seed, never from the moment the test ran.
    cq::GameManager::SetRepeatableStart(true);
    eng::Random::Seed(1);
    eng::SceneManager::LoadSceneAsync(name);
    Step(dt, 1);
    return errors;
}

// Opens the local archives and fetches the named ones; a line per fault, none when all came in.
inline std::vector<std::string> LoadArchives(std::initializer_list<const char*> names, float dt, int most) {
    auto* bundles = cq::AssetBundles::Instance();
    if (!bundles) return {"no AssetBundles in the world"};
    bundles->SetupLocalResources();
    if (!StepUntil([bundles] { return bundles->IsInited(); }, dt, most)) return {"the local archives never opened"};
    // Shared with the callbacks, which may still come after a wait that gave up.
    struct Pending {
        int count = 0;
        std::vector<std::string> faults;
    };
    auto pending = std::make_shared<Pending>();
    pending->count = static_cast<int>(names.size());
    for (const char* n : names)
        bundles->DownloadAssetBundle(n, [pending](const std::string& name, cq::DownloadResult r, const std::string& e) {
            if (r != cq::DownloadResult::Success) pending->faults.push_back(name + ": " + e);
            --pending->count;
            return cq::DownloadResponse::Continue;
        });
    if (!StepUntil([pending] { return pending->count == 0; }, dt, most))
        pending->faults.push_back("the archives did not all come in");
    return pending->faults;
}

// Runs `go` and steps until the floor it leads to is on screen; false when it never is.
inline bool AwaitFloor(const std::function<void()>& go, float dt, int most) {
    bool ready = false;
    auto onReady = [&ready](const cq::EventArgs&) { return ready = true, false; };
    cq::EventDispatcher* bus = cq::GameEventDispatcher::Instance();
    bus->Register(cq::EventNames::FinishSwitchSceneAnimation, cq::EventHandler::Of(onReady), 900);
    go();
    const bool shown = StepUntil([&ready] { return ready; }, dt, most);
    bus->Unregister(cq::EventNames::FinishSwitchSceneAnimation, cq::EventHandler::Of(onReady));
    return shown;
}

// Enters world `level` from home, as the world map does, and steps until its first floor is on screen.
inline bool EnterRun(int level, int offset, int start, float dt, int most) {
    return AwaitFloor([&] {
        cq::GameEventDispatcher::Instance()->Call(cq::EventNames::LoadDungeon, cq::EventArgs3Int(level, offset, start));
    }, dt, most);
}

// Everything a world leaves behind: its objects, the scene catalog, the registered actions, the game's
// service hooks and the folder overrides.
inline void CloseRunWorld() {
    eng::Engine::Shutdown();
    cq::GameManager::SetRepeatableStart(false);
    eng::SceneManager::ClearCatalog();
    cq::GameAction::Clear();
    cq::DungeonServices::SetTextSource(nullptr);
    cq::DungeonServices::SetSoundPlayer(nullptr);
    cq::DungeonServices::SetDungeonMusic(nullptr);
    cq::DungeonServices::SetInterstitialAd(nullptr);
    cq::DungeonServices::SetVideoAd(nullptr, nullptr);
    cq::DungeonServices::SetEventSender(nullptr);
    cq::DungeonServices::SetEventDialog(nullptr);
    cq::DungeonServices::SetActionDialog(nullptr);
    cq::DungeonServices::SetPanelOpener(nullptr);
    ResetFolders();
}

}  // namespace cqtest
