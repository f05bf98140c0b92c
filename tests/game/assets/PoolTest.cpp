// Object pools over a template packed into an archive by the pack tool and loaded by the archive manager.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Console.h"
#include "engine/platform/Folders.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/assets/AssetBundleLoader.h"
#include "game/assets/AssetBundles.h"
#include "game/assets/AssetComponents.h"
#include "game/assets/PoolManager.h"
#include "game/frame/FrameComponents.h"
#include "game/frame/SceneStackManager.h"
#include "support/TempDir.h"

namespace {

// Global because the pool creates the elements itself, and the test has no pointer to one when its
// first calls happen. SetUp empties it for each test.
std::vector<std::string> g_calls;

// A pooled element that only records the calls it gets, so the tests can check their order. The
// argument is recorded as present or absent, which tells an element being built from one being
// handed out.
class NumberPop final : public cq::BehaviourEx {
public:
    void Init(cq::ElementPool* pool) override {
        BehaviourEx::Init(pool);
        g_calls.push_back(pool ? "init(pool)" : "init(none)");
    }
    void Release() override {
        g_calls.push_back("release");
        BehaviourEx::Release();
    }
};

// Takes the whole way a template takes in the game: a JSON file is packed by the real tool, loaded
// by the real loader, and only then used by the pools.
class Pools : public ::testing::Test {
protected:
    void SetUp() override {
        // The type names in the JSON are looked up in the registry, so registration has to come
        // before the template is built.
        cq::RegisterFrameComponents();
        cq::RegisterAssetComponents();
        eng::ComponentRegistry::Register<NumberPop>("NumberPop");
        g_calls.clear();
        // All four folders point into this test's own temporary folder before the preferences are
        // reloaded, so neither reads nor writes touch the user's files.
        eng::Folders::SetCache((dir / "cache").string());
        eng::Folders::SetData((dir / "data").string());
        eng::Folders::SetConfig((dir / "config").string());
        eng::Folders::SetAssets((dir / "assetbundles").string());
        eng::Preferences::Reload();
        cqtest::WriteFile(dir / "content/effects/number.json",
                          R"({"name": "Number", "components": [{"type": "NumberPop"}]})");
        std::string cmd = (cqtest::BinaryDir() / "cragmoor").string() + " pack --content " + (dir / "content").string() +
                          " --out " + (dir / "assetbundles").string() + " >/dev/null 2>&1";
        ASSERT_EQ(std::system(cmd.c_str()), 0);
        // The listener holds a pointer to this fixture, so TearDown must remove it before the
        // fixture is destroyed.
        token = eng::Console::AddListener([this](const std::string& c, const std::string&, eng::LogType) { lines.push_back(c); });

        eng::SceneManager::ClearCatalog();
        eng::SceneManager::AddSceneData("game", nlohmann::json::parse(R"({"objects": []})"), "game");
        eng::SceneManager::CreateScene("base");
        eng::GameObject::Create("Scenes")->AddComponent<cq::SceneStackManager>();
        auto* assets = eng::GameObject::Create("Assets");
        bundles = assets->AddComponent<cq::AssetBundles>();
        auto* loader = assets->AddComponent<cq::AssetBundleLoader>();
        // The limit of 3000 steps, with a millisecond of sleep in each, allows at least three
        // seconds of real time. If loading never completes, the check below fails and the test
        // does not hang.
        for (int i = 0; i < 3000 && !loader->IsLoadingComplete(); ++i) {
            eng::Engine::Step(1.0f / 30);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_EQ(bundles->Progress("effects"), 1.0f);
    }
    void TearDown() override {
        // Removed before the engine shuts down, so messages from the shutdown no longer reach this
        // fixture.
        eng::Console::RemoveListener(token);
        eng::Engine::Shutdown();
        eng::SceneManager::ClearCatalog();
        // The folder settings are static and would outlive this fixture, leaving later tests
        // pointed at its temporary folder.
        for (auto set : {eng::Folders::SetCache, eng::Folders::SetData, eng::Folders::SetConfig, eng::Folders::SetAssets})
            set("");
        eng::Preferences::Reload();
    }
    // A pool manager with the given pools under it, as the scene data places them.
    cq::PoolManager* MakeManager(const std::vector<std::pair<std::string, std::string>>& pools) {
        auto* root = eng::GameObject::Create("Pools");
        // The root stays inactive while the pools get their fields and the manager is added.
        // Switching it on last means that activation meets a complete set, and not pools without a
        // type or asset.
        root->SetActive(false);
        for (auto& [type, asset] : pools) {
            auto* p = eng::GameObject::Create("Pool_" + type, root)->AddComponent<cq::BehaviourExPool>();
            p->assetbundle = "effects";
            p->asset = asset;
            p->type = type;
        }
        auto* manager = root->AddComponent<cq::PoolManager>();
        root->SetActive(true);
        return manager;
    }

    cqtest::TempDir dir;
    cq::AssetBundles* bundles = nullptr;
    int token = 0;
    std::vector<std::string> lines;
};

TEST_F(Pools, AReturnedElementIsHandedOutAgain) {
    auto* manager = MakeManager({{"numberChange", "Assets/effects/number.json"}});
    // Nothing is built when the manager wakes; the first request does that, and the progress then
    // goes to 1.
    EXPECT_EQ(manager->InitProgress(), 0.0f);
    NumberPop* first = manager->GetBehaviour<NumberPop>("numberChange");
    ASSERT_NE(first, nullptr);
    // A new element is built without a pool, released into the pool, and then handed out with the
    // pool as argument. First use and reuse therefore end with the same two calls.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"init(none)", "release", "init(pool)"}));
    EXPECT_TRUE(first->Object()->ActiveSelf());
    EXPECT_EQ(first->Object()->Parent(), nullptr) << "handed out at the top level";
    EXPECT_EQ(manager->InitProgress(), 1.0f);

    g_calls.clear();
    EXPECT_TRUE(first->Recycle());
    EXPECT_FALSE(first->Object()->ActiveSelf());
    // While it waits, the element is inactive and hangs under its pool's object; handing it out
    // detaches it again.
    EXPECT_EQ(first->Object()->Parent()->Name(), "Pool_numberChange");
    EXPECT_EQ(manager->GetBehaviour<NumberPop>("numberChange"), first);
    // No init(none) this time: the same object came back and nothing was built.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"release", "init(pool)"}));

    // The first element is still in use, so the pool has none waiting.
    NumberPop* second = manager->GetBehaviour<NumberPop>("numberChange");
    EXPECT_NE(second, first) << "an empty pool makes a new element";
    EXPECT_EQ(manager->GetBehaviour<NumberPop>("nothing"), nullptr);
}

TEST_F(Pools, FaultsAreLoggedAndHandOutNothing) {
    // Both pools have the same type, and only the second has an asset that exists. The null result
    // shows that the first one keeps the type and the second is not used as a fallback.
    auto* manager = MakeManager({{"missing", "Assets/effects/none.json"}, {"missing", "Assets/effects/number.json"}});
    EXPECT_EQ(manager->GetBehaviour<NumberPop>("missing"), nullptr);
    EXPECT_EQ(lines.back(), "[Err]can not create new element for pool missing");
    bool duplicate = false;
    for (auto& l : lines) duplicate = duplicate || l.find("is a second pool of that type") != std::string::npos;
    EXPECT_TRUE(duplicate);

    // This element was added by hand and belongs to no pool. Recycle must refuse it and leave it
    // alone, while RecycleOrDestroy falls back to destroying it.
    auto* plain = eng::GameObject::Create("Loose")->AddComponent<NumberPop>();
    EXPECT_FALSE(plain->Recycle());
    plain->RecycleOrDestroy();
    EXPECT_TRUE(plain->Object()->IsDestroyed());

    // A later manager must not take the place of the one already in use.
    eng::GameObject::Create("Other")->AddComponent<cq::PoolManager>();
    EXPECT_EQ(cq::PoolManager::Instance(), manager);
}

}  // namespace
