// The test fixture over a real run world: the content packed once per suite by the game's binary, fresh
// folders per test, the base scene with the managers a suite names, frames at a fixed step, entering a
// run, and the world's tear-down. Faults of the world fail the test that met them.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/data/DataManager.h"
#include "game/dungeon/LevelManager.h"
#include "game/dungeon/LootManager.h"
#include "game/dungeon/MapManager.h"
#include "game/frame/GameEventDispatcher.h"
#include "game/frame/GameManager.h"
#include "support/EventLog.h"
#include "support/RunWorld.h"
#include "support/TempDir.h"

namespace cqtest {

// Exact in binary, so waits turn into exact frame counts.
inline constexpr float kDt = 1.0f / 32;

class RunWorldTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        packed = new TempDir();
        const std::string failed = PackWithBinary(BinaryDir() / "cragmoor", packed->Path() / "assetbundles");
        ASSERT_TRUE(failed.empty()) << failed;
    }
    static void TearDownTestSuite() {
        delete packed;
        packed = nullptr;
    }

    // The folders, the components, the catalog and the base scene `name` with `managers`; a suite that
    // needs more components registers them first.
    void OpenWorld(const std::string& name, const std::vector<RunManager>& managers) {
        PointFolders(dir.Path(), packed->Path() / "assetbundles");
        RegisterRunComponents();
        for (const auto& e : OpenBaseScene(name, BaseScene(managers), kDt)) ADD_FAILURE() << e;
        ASSERT_TRUE(cq::GameManager::Instance());
    }
    void TearDown() override {
        log.Stop();
        CloseRunWorld();
    }

    void LoadArchives(std::initializer_list<const char*> names) {
        for (const auto& f : cqtest::LoadArchives(names, kDt, 2000)) ADD_FAILURE() << f;
    }
    // Runs `go` and waits until the floor it leads to is on screen.
    void AwaitFloor(const std::function<void()>& go) { EXPECT_TRUE(cqtest::AwaitFloor(go, kDt, 2000)); }
    // Enters a world from home and waits until its first floor is ready.
    void StartRun(int level, int offset, int start) { EXPECT_TRUE(EnterRun(level, offset, start, kDt, 2000)); }

    void Frames(int n) { Step(kDt, n); }
    bool FramesUntil(const std::function<bool()>& done, int most = 2000) { return StepUntil(done, kDt, most); }

    static cq::LevelManager* Level() { return cq::GameManager::Instance()->LevelManager(); }
    static cq::MapManager* Map() { return cq::GameManager::Instance()->MapManager(); }
    static cq::PlayerManager* Player() { return cq::GameManager::Instance()->PlayerManager(); }
    static cq::LootManager* Loot() { return cq::GameManager::Instance()->LootManager(); }
    static cq::DataManager* Data() { return cq::DataManager::Instance(); }
    static cq::EventDispatcher* Bus() { return cq::GameEventDispatcher::Instance(); }

    template <typename T>
    static int Id(const std::string& key) {
        return Data()->GetId<T>(key);
    }

    static inline TempDir* packed = nullptr;
    TempDir dir;
    EventLog log;
};

}  // namespace cqtest
