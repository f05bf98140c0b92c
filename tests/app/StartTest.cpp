#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "app/Commands.h"
#include "app/GameSetup.h"
#include "engine/platform/Folders.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneManager.h"
#include "game/data/CardList.h"
#include "game/audio/BackgroundMusic.h"
#include "game/audio/SfxManager.h"
#include "game/battle/BattleManager.h"
#include "game/data/DataManager.h"
#include "game/dungeon/DungeonServices.h"
#include "game/frame/GameConstant.h"
#include "game/dungeon/LevelManager.h"
#include "game/dungeon/LootManager.h"
#include "game/dungeon/MapManager.h"
#include "game/frame/GameManager.h"
#include "game/home/PlayerManager.h"
#include "game/localization/L10n.h"
#include "support/TempDir.h"

namespace {

// The game's folders in a fresh temporary home, with the archives the build packed.
class Start : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Folders::SetData((home / "data").string());
        eng::Folders::SetConfig((home / "config").string());
        eng::Folders::SetCache((home / "cache").string());
        eng::Folders::SetAssets((cqtest::BinaryDir() / "assetbundles").string());
        eng::Preferences::Reload();
    }
    void TearDown() override {
        eng::Engine::Shutdown();
        cq::L10n::Table().Reset();
        for (auto* set : {&eng::Folders::SetData, &eng::Folders::SetConfig, &eng::Folders::SetCache, &eng::Folders::SetAssets})
            (*set)("");
        eng::Preferences::Reload();
    }
    cqtest::TempDir home;
};

// The whole start of the game in-process, on the shipped scenes and the archives the build packed.
TEST_F(Start, ReachesTheGameSceneWithTablesFromTheArchives) {

    cqapp::RegisterComponents();
    std::vector<std::string> faults;
    ASSERT_TRUE(cqapp::LoadScenes((cqtest::SourceDir() / "content").string(), faults)) << faults.front();

    eng::SceneManager::LoadSceneAsync("startup", eng::LoadSceneMode::Single);
    // Archives arrive from a worker thread, so frames also give it real time.
    int frames = 0;
    for (; frames < 3000; ++frames) {
        eng::Engine::Step(1.0f / 30);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (!eng::SceneManager::GetSceneByName("startup") && eng::SceneManager::GetSceneByName("game")) break;
    }
    EXPECT_LT(frames, 3000);
    std::vector<std::string> loaded;
    for (auto& s : eng::SceneManager::Scenes()) loaded.push_back(s->Name());
    std::sort(loaded.begin(), loaded.end());
    EXPECT_EQ(loaded, (std::vector<std::string>{"base", "game", "title"}));

    ASSERT_NE(cq::DataManager::Instance(), nullptr);
    const auto* card = cq::DataManager::Instance()->GetData<cq::CardInfo>(0);
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(card->key.empty());

    // Every manager the game manager names comes from the game scene's data.
    cq::GameManager* game = cq::GameManager::Instance();
    ASSERT_NE(game, nullptr);
    EXPECT_NE(game->PlayerManager(), nullptr);
    EXPECT_NE(game->MapManager(), nullptr);
    EXPECT_NE(game->LevelManager(), nullptr);
    EXPECT_NE(game->LootManager(), nullptr);
    EXPECT_NE(game->BattleManager(), nullptr);
    EXPECT_NE(game->PlayerManager()->Account(), nullptr);

    // The title plays its music from the sound archive, and the run's sounds reach the effect channels.
    auto* music = dynamic_cast<cq::BackgroundMusic*>(game->Music());
    ASSERT_NE(music, nullptr);
    ASSERT_NE(music->AudioSource().Clip(), nullptr);
    EXPECT_EQ(music->AudioSource().Clip()->Name(), "Assets/Sound/Music/Title.ogg");
    cq::DungeonServices::PlaySfx(std::string(cq::GameConstant::CoinSfx));
    ASSERT_NE(cq::SfxManager::Instance(), nullptr);
    EXPECT_EQ(cq::SfxManager::Instance()->AudioCache().count("Coins"), 1u);
}

// The language given on the command line outlasts the stored one through the game's set-up and is the one
// whose texts are read once the archives are.
TEST_F(Start, CommandLineLanguageIsTheGamesLanguage) {
    eng::Preferences::SetString("Language", "de");
    cqtest::WriteFile(home / "s.json", R"({"steps": [{"waitFor": "GameManager", "timeout": 3000}, {"wait": 2}]})");

    EXPECT_EQ(cqapp::RunPlay({"--headless", "--script", (home / "s.json").string(), "--lang", "chs"}), 0);
    EXPECT_EQ(cq::L10n::Table().Language(), "chs");
    EXPECT_EQ(cq::L10n::Table().Item("ids_art_goggles_n"), "防烟护目镜");
    EXPECT_EQ(cqapp::RunPlay({"--headless", "--lang", "jp"}), 2);
}

}  // namespace
