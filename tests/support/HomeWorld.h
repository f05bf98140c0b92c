// The home tests' world: the bus, the shipped tables, the progression and the task manager behind a game
// manager, on a fixed local clock and an empty data folder; the home scene's controller made on demand.
#pragma once

#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Console.h"
#include "engine/core/Random.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Folders.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/data/DataComponents.h"
#include "game/data/DataManager.h"
#include "game/frame/EventNames.h"
#include "game/frame/FrameComponents.h"
#include "game/frame/GameEventDispatcher.h"
#include "game/frame/GameManager.h"
#include "game/home/HomeComponents.h"
#include "game/home/HomeSceneController.h"
#include "game/home/PlayerManager.h"
#include "game/home/TasksManager.h"
#include "game/save/AccountIOHandler.h"
#include "support/TempDir.h"

namespace cqtest {

// Milliseconds since the epoch of a local wall-clock moment, whatever the machine's time zone.
inline std::int64_t LocalMs(int year, int month, int day, int hour, int minute, int second) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    tm.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&tm)) * 1000;
}

class HomeWorld : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Folders::SetData((dir / "data").string());
        eng::Folders::SetConfig((dir / "config").string());
        eng::Preferences::Reload();
        eng::Clock::Fix(LocalMs(2026, 3, 10, 12, 0, 0));
        eng::Random::Seed(11);
        cq::RegisterFrameComponents();
        cq::RegisterDataComponents();
        cq::RegisterHomeComponents();
        _listener = eng::Console::AddListener([this](const std::string& content, const std::string&, eng::LogType type) {
            if (type != eng::LogType::Log) warnings.push_back(content);
        });
    }
    void TearDown() override {
        eng::Engine::Shutdown();
        eng::SceneManager::ClearCatalog();
        eng::Console::RemoveListener(_listener);
        eng::Clock::Release();
        eng::Folders::SetData("");
        eng::Folders::SetConfig("");
        eng::Preferences::Reload();
    }

    // Starts the game's managers, over the account file when one was written; one frame for the start.
    void Start() {
        nlohmann::json objects = {
            {{"name", "Events"}, {"components", {{{"type", "GameEventDispatcher"}}}}},
            {{"name", "Data"},
             {"components", {{{"type", "DataManager"}, {"_tableFolder", (SourceDir() / "content/tables").string()}}}}},
            {{"name", "Player"}, {"components", {{{"type", "PlayerManager"}}}}},
            {{"name", "Tasks"}, {"components", {{{"type", "TasksManager"}}}}},
            {{"name", "GameManager"},
             {"components",
              {{{"type", "GameManager"}, {"_playerManager", {{"ref", "Player"}}}, {"_tasksManager", {{"ref", "Tasks"}}}}}}},
        };
        eng::SceneManager::AddSceneData("homeworld", nlohmann::json{{"objects", objects}}, "homeworld");
        eng::SceneManager::LoadSceneAsync("homeworld");
        Frames(2);
    }
    // The running game closes: every object goes, the file stays.
    void Stop() {
        eng::Engine::Shutdown();
        eng::SceneManager::ClearCatalog();
    }
    cq::HomeSceneController* ShowHome() {
        eng::GameObject::Create("Home")->AddComponent<cq::HomeSceneController>();
        Frames(1);
        return cq::HomeSceneController::Instance();
    }
    static void Frames(int n, float dt = 1.0f / 30) {
        for (int i = 0; i < n; ++i) eng::Engine::Step(dt);
    }

    static cq::PlayerManager* Player() { return cq::GameManager::Instance()->PlayerManager(); }
    static cq::TasksManager* Tasks() { return cq::GameManager::Instance()->TasksManager(); }
    static cq::Account4& Account() { return *Player()->Account(); }
    static cq::EventDispatcher* Bus() { return cq::GameEventDispatcher::Instance(); }
    static cq::DataManager* Data() { return cq::DataManager::Instance(); }
    static void Save() { Player()->SaveDocument(false, nullptr); }
    // Writes `account` as the file the next start reads.
    static void WriteAccount(cq::Account4& account) {
        ASSERT_TRUE(cq::AccountIOHandler::SerializeToFile(account, cq::PlayerManager::AccountPath()));
    }

    bool Warned(const std::string& part) const {
        for (const std::string& w : warnings)
            if (w.find(part) != std::string::npos) return true;
        return false;
    }

    TempDir dir;
    std::vector<std::string> warnings;

private:
    int _listener = -1;
};

}  // namespace cqtest
