/*
 * Runs the scene stack and the start-up component on a real engine, stepping it frame by frame
 * with a fixed time step. Requests to load or switch scenes only take effect during later steps,
 * so the tests issue them first, then advance a known number of frames and look at the callbacks,
 * the stack and the active scene. Console lines are collected by the fixture, since refusals and
 * failures are reported there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Console.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/frame/FrameComponents.h"
#include "game/frame/SceneStackManager.h"
#include "game/frame/Startup.h"

namespace {

constexpr float kDt = 1.0f / 32;  // exact in binary, so frame counts are exact

nlohmann::json EmptyScene() { return nlohmann::json::parse(R"({"objects": [{"name": "Root"}]})"); }

class FrameScenes : public ::testing::Test {
protected:
    // The catalog is emptied first so that the scenes known to a test are just the ones added
    // here. A name outside this list, such as "nowhere", is then certain to be unknown.
    void SetUp() override {
        cq::RegisterFrameComponents();
        eng::SceneManager::ClearCatalog();
        for (const char* n : {"home", "dungeon", "base", "title"}) eng::SceneManager::AddSceneData(n, EmptyScene(), n);
        token = eng::Console::AddListener([this](const std::string& c, const std::string&, eng::LogType) { lines.push_back(c); });
    }
    // The listener captures the fixture, so it must be removed before the fixture is destroyed.
    void TearDown() override {
        eng::Console::RemoveListener(token);
        eng::Engine::Shutdown();
        eng::SceneManager::ClearCatalog();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) eng::Engine::Step(kDt);
    }
    // The stack lives in a scene of its own, which does not appear among its loaded scenes, so
    // switching scenes does not destroy the manager. The returned pointer belongs to the engine.
    cq::SceneStackManager* MakeStack() {
        eng::SceneManager::CreateScene("persistent");
        return eng::GameObject::Create("Stack")->AddComponent<cq::SceneStackManager>();
    }
    int token = 0;
    std::vector<std::string> lines;
};

TEST_F(FrameScenes, PushesCompleteOnePerFrameInTheOrderMade) {
    auto* stack = MakeStack();
    std::vector<std::string> done;
    stack->PushScene("home", [&](const std::string& s) { done.push_back(s); });
    stack->PushScene("dungeon", [&](const std::string& s) { done.push_back(s); });
    // Progress is 0 both for a scene still waiting and for one that was never requested, so 0
    // alone does not tell them apart.
    EXPECT_EQ(stack->GetLoadingProgress("home"), 0.0f);
    EXPECT_EQ(stack->GetLoadingProgress("title"), 0.0f);
    Frames(1);
    EXPECT_EQ(done, std::vector<std::string>{"home"});
    Frames(1);
    EXPECT_EQ(done, (std::vector<std::string>{"home", "dungeon"}));
    EXPECT_EQ(stack->LoadedScenes(), (std::vector<std::string>{"home", "dungeon"}));
    EXPECT_EQ(eng::SceneManager::GetActiveScene()->Name(), "dungeon");
    EXPECT_EQ(stack->GetLoadingProgress("home"), 1.0f);
}

TEST_F(FrameScenes, OneSwitchAtATime) {
    auto* stack = MakeStack();
    int first = 0, second = 0;
    ASSERT_TRUE(stack->SwitchScene("home", true, [&] { ++first; }));
    // The refused switch must also drop its callback: second is still expected to be 1 after the
    // later, accepted switch to the same scene.
    EXPECT_FALSE(stack->SwitchScene("dungeon", false, [&] { ++second; }));
    EXPECT_EQ(lines.back(), "[Err]can not load scene dungeon because scene home is loading.");
    Frames(3);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(stack->LoadedScenes(), std::vector<std::string>{"home"});

    ASSERT_TRUE(stack->SwitchScene("dungeon", false, [&] { ++second; }));
    Frames(3);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(stack->LoadedScenes(), std::vector<std::string>{"dungeon"});
    EXPECT_EQ(eng::SceneManager::GetSceneByName("home"), nullptr);
    // One scene is on the stack, so two pops in a row cannot both succeed. The second is tried
    // only if the first returns true.
    EXPECT_FALSE(stack->PopScene() && stack->PopScene());
}

TEST_F(FrameScenes, AnUnknownSceneIsLoggedAndNotStacked) {
    auto* stack = MakeStack();
    bool called = false;
    // The request is accepted because the failure shows up only while loading. The callback still
    // runs, and the accepted switch at the end proves that the manager is not left busy.
    ASSERT_TRUE(stack->SwitchScene("nowhere", true, [&] { called = true; }));
    Frames(3);
    EXPECT_TRUE(called);
    EXPECT_TRUE(stack->LoadedScenes().empty());
    EXPECT_EQ(lines.back(), "[Warn]Scene nowhere seams loaded, but SceneManager doen't think so.");
    EXPECT_TRUE(stack->SwitchScene("home", true, nullptr));
}

TEST_F(FrameScenes, SecondSingletonReportsItself) {
    auto* first = MakeStack();
    eng::GameObject::Create("Other")->AddComponent<cq::SceneStackManager>();
    EXPECT_EQ(cq::SceneStackManager::Instance(), first);
    // The name in brackets is that of the object holding the first instance, not of the newcomer.
    EXPECT_EQ(lines.back(), "[Err]Instance of SceneStackManager has already exists in scene.(Stack)");
}

// The start-up goes at the later of the end of the splash and the load of the last game scene.
TEST_F(FrameScenes, StartupEndsAtTheLaterOfItsTwoMoments) {
    // At 32 frames a second a splash of 0.1 s is over by frame 4, so the title load on frame 19
    // decides and the scene is gone on frame 20. A splash of 2.0 s lasts 64 frames and decides
    // itself, giving 65.
    struct Case { float splash; int framesUntilGone; };
    // Loads: base on frame 2, then 0.5 s (16 frames), title on frame 19; the unload completes a frame later.
    const Case cases[] = {{0.1f, 20}, {2.0f, 65}};
    for (const auto& c : cases) {
        eng::SceneManager::AddSceneData("startup", nlohmann::json{{"objects", {{{"name", "Startup"},
            {"components", {{{"type", "Startup"}, {"_splashTime", c.splash}, {"_gameScenes", {"base", "title"}},
                             {"_sceneLoadDelayTime", 0.0f}}}}}}}}, "startup.json");
        eng::SceneManager::LoadSceneAsync("startup", eng::LoadSceneMode::Single);
        int frame = 0;
        std::vector<std::string> actives;
        // The bound turns a start-up that never finishes into a failed expectation instead of an
        // endless loop.
        while (frame < 200) {
            eng::Engine::Step(kDt);
            ++frame;
            // Records a name only when it differs from the last one, which leaves the sequence of
            // active scenes without repeats.
            if (auto* a = eng::SceneManager::GetActiveScene(); a && (actives.empty() || actives.back() != a->Name()))
                actives.push_back(a->Name());
            // The start-up scene is itself loaded asynchronously, so its absence on the first
            // frame must not be taken for its unloading.
            if (frame > 1 && !eng::SceneManager::GetSceneByName("startup")) break;
        }
        EXPECT_EQ(frame, c.framesUntilGone) << "splash " << c.splash;
        EXPECT_EQ(actives, (std::vector<std::string>{"startup", "base", "title"}));
        EXPECT_EQ(eng::SceneManager::GetActiveScene()->Name(), "title");
        // Ends the run inside the loop so that the next case starts without the title scene and
        // its leftovers.
        eng::Engine::Shutdown();
    }
}

}  // namespace
