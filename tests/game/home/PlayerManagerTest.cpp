// The player progression's part in runs: the hero's attributes from the row, the suit and the placed
// artifacts, the starting kit and light, a run's result in the account, and the account file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <string>

#include "engine/platform/Folders.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/character/Character.h"
#include "game/data/DataManager.h"
#include "game/frame/EventNames.h"
#include "game/frame/GameEventDispatcher.h"
#include "game/frame/LogCapture.h"
#include "game/home/PlayerManager.h"
#include "game/save/AccountIOHandler.h"
#include "support/TempDir.h"
#include "PlayerFixture.h"

namespace {

namespace fs = std::filesystem;

using Player = cqtest::Player;

TEST_F(Player, TheHeroOfARunFromRowSuitAndPlacedArtifacts) {
    cq::PlayerManager* p = Make();
    ASSERT_TRUE(p->Account());
    EXPECT_EQ(p->Account()->coin, 20);
    EXPECT_FALSE(fs::exists(cq::PlayerManager::AccountPath()));

    // Placing alone counts: a placed record adds its bonuses at the next entry into the dungeon.
    auto record = std::make_shared<cq::Account::ArtifactRecord>();
    record->artifact = std::make_shared<cq::StrIntPair>("ar_stub", 1);  // Endurance +1
    record->floor = 0;
    record->cell = 0;
    p->Account()->artifacts->push_back(record);
    auto unplaced = std::make_shared<cq::Account::ArtifactRecord>();
    unplaced->artifact = std::make_shared<cq::StrIntPair>("ar_pole", 1);  // Strength +1, not placed
    p->Account()->artifacts->push_back(unplaced);
    p->Account()->SetCompToolLevel(1);  // suit_1: HP +5, DEF +1
    cq::GameEventDispatcher::Instance()->Call(cq::EventNames::LoadDungeon, cq::EventArgs3Int(0, 0, 0));
    EXPECT_TRUE(fs::exists(cq::PlayerManager::AccountPath())) << "entering the dungeon saves";

    EXPECT_EQ(p->GetAttribute(), (std::array<int, 4>{2, 3, 1, 1}));
    EXPECT_EQ(p->GetSkillAttribute(), (std::array<int, 3>{1, 1, 1}));
    auto hero = p->GetCharacter();
    // HP 24 + 5 + Endurance 3 x 3; DEF 1 + 1 + Agile 1 x 1; ATT 4 + 0 + Strength 2 x 1.
    EXPECT_EQ((*hero)[cq::AttributeType::HP], 38);
    EXPECT_EQ(hero->Source(cq::AttributeType::HP), 38);
    EXPECT_EQ((*hero)[cq::AttributeType::DEF], 3);
    EXPECT_EQ((*hero)[cq::AttributeType::ATT], 6);
    EXPECT_EQ(p->GetLightSettings(), cq::IntIntPair(50, 32));
    EXPECT_EQ(p->GetPlayerAttributeUpgrade(cq::PlayerAttr::Luck), 1.0f);
    EXPECT_EQ(p->GetInitInventory(), (std::vector<int>{data->GetId<cq::InventoryItemInfo>("it_bread"),
                                                      data->GetId<cq::InventoryItemInfo>("it_torch"),
                                                      data->GetId<cq::InventoryItemInfo>("it_potion_heal_s")}));
}

// A run's result: coins and shards added, the best records kept as maxima, the suit taken off; a shard id
// without a row is refused by name and nothing else is lost. The home's entry writes it all to the file.
TEST_F(Player, ARunsResultReachesTheAccountAndTheFile) {
    cq::PlayerManager* p = Make();
    int coinEvents = 0;
    auto onCoin = [&](const cq::EventArgs& a) { return coinEvents += a.Int(1), false; };
    cq::GameEventDispatcher::Instance()->Register(cq::EventNames::PlayerCoinChanged, cq::EventHandler::Of(onCoin), 200);
    p->Account()->SetCompToolLevel(2);
    p->GetLevelResult(15, {{data->GetId<cq::ShardInfo>("shard1"), 3}, {999, 4}}, 7, 3, 40);
    p->GetLevelResult(5, {}, 4, 9, 10);
    const cq::Account4* a = p->Account();
    EXPECT_EQ(a->coin, 40);
    EXPECT_EQ(coinEvents, 20);
    EXPECT_EQ(a->GetShardCount("shard1"), 4);
    EXPECT_EQ(a->bestFloors, 7);
    EXPECT_EQ(a->bestKills, 9);
    EXPECT_EQ(a->bestRooms, 40);
    EXPECT_EQ(a->bestCoins, 15);
    EXPECT_EQ(a->CompToolLevel(), 0);
    EXPECT_EQ(p->SuitLevel(), 0);
    EXPECT_FALSE(fs::exists(cq::PlayerManager::AccountPath())) << "a result alone is not saved";

    cq::GameEventDispatcher::Instance()->Call(cq::EventNames::LoadHome, cq::EventArgs1Int(0));
    auto saved = cq::AccountIOHandler::DeserializeFromFile(cq::PlayerManager::AccountPath());
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->coin, 40);
    EXPECT_EQ(saved->bestRooms, 40);
    cq::GameEventDispatcher::Instance()->Unregister(cq::EventNames::PlayerCoinChanged, cq::EventHandler::Of(onCoin));
}

// An account file that is not an account is set aside, never overwritten, and the player starts fresh.
TEST_F(Player, AnUnreadableAccountFileIsKeptAside) {
    fs::create_directories(dir / "data");
    cqtest::WriteFile(cq::PlayerManager::AccountPath(), "not an account");
    cq::PlayerManager* p = Make();
    ASSERT_TRUE(p->Account());
    EXPECT_EQ(p->Account()->coin, 20);
    int kept = 0;
    for (const auto& e : fs::directory_iterator(dir / "data"))
        if (cqtest::ReadFile(e.path()) == "not an account") ++kept;
    EXPECT_EQ(kept, 1);
    p->SaveDocument();
    EXPECT_TRUE(cq::AccountIOHandler::DeserializeFromFile(cq::PlayerManager::AccountPath()));
}

// When the unreadable file can not be moved aside either, it is never written over: the game is played
// from a fresh account without saving, the error is logged, and the title hears of it once. Here the
// data folder's path is so long that the aside name passes the system's limit on a path, while the save's
// own temporary name beside the file stays under it.
TEST_F(Player, AnUnreadableAccountFileThatCannotBeMovedIsNeverWrittenOver) {
    const fs::path data = cqtest::DeepFolder(dir.Path(), 4064);
    ASSERT_EQ(data.string().size(), 4064u);
    eng::Folders::SetData(data.string());
    const std::string path = cq::PlayerManager::AccountPath();
    cqtest::WriteFile(path, "not an account");
    cqtest::LogCapture log;
    cq::PlayerManager* p = Make();
    ASSERT_TRUE(p->Account());
    EXPECT_EQ(p->Account()->coin, 20);
    EXPECT_TRUE(p->SavingHeld());
    EXPECT_TRUE(p->TakeUnreadableSave().empty());
    EXPECT_TRUE(p->TakeSavingHeldNotice());
    EXPECT_FALSE(p->TakeSavingHeldNotice()) << "told once";
    EXPECT_TRUE(std::any_of(log.lines.begin(), log.lines.end(), [](const std::string& l) {
        return l.find("could not be set aside") != std::string::npos;
    }));

    p->Account()->coin = 500;
    Player::Bus()->Call(cq::EventNames::EnterHome);
    Player::Bus()->Call(cq::EventNames::UpgradeSuit);
    bool saved = true;
    p->SaveDocument(false, [&saved](bool ok) { saved = ok; });
    EXPECT_FALSE(saved) << "a held save reports that nothing was written";
    EXPECT_EQ(cqtest::ReadFile(path), "not an account");
    EXPECT_EQ(std::distance(fs::directory_iterator(data), fs::directory_iterator()), 1);
    // Only the hold kept the bytes: the same save, written directly, goes through.
    EXPECT_TRUE(cq::AccountIOHandler::SerializeToFile(*p->Account(), path));
}

}  // namespace
