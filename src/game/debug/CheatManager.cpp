/*
 * Carries out cheats by finding the live object they change, checking that it is there, and then
 * changing it through its own methods. Small helpers do the finding and log under the cheat's name
 * when it fails. Cheats that set checkpoints, coins, shards or the task time finish by saving the
 * document; those acting on the hero or the pack raise a game event instead. Keys typed by the
 * user are looked up in the data tables before use.
 */
#include "game/debug/CheatManager.h"

#include <cstdlib>
#include <memory>

#include "engine/scene/SceneManager.h"
#include "game/battle/PlayerUnit.h"
#include "game/character/Character.h"
#include "game/character/Inventory.h"
#include "game/data/DataManager.h"
#include "game/dungeon/LevelManager.h"
#include "game/frame/EventArgs.h"
#include "game/frame/EventNames.h"
#include "game/frame/GameEventDispatcher.h"
#include "game/frame/GameManager.h"
#include "game/frame/Log.h"
#include "game/home/PlayerManager.h"
#include "game/save/Account.h"
#include "game/save/SerializableTime.h"

namespace cq {
namespace {

constexpr int kMaxCheckpoints = 8;

PlayerManager* Player() {
    GameManager* game = GameManager::Instance();
    return game ? game->PlayerManager() : nullptr;
}

// A null result has already been logged here, so callers simply return.
Account4* TheAccount(const char* cheat) {
    PlayerManager* player = Player();
    Account4* account = player ? player->Account() : nullptr;
    if (!account) Log::Warn("cheat {0}: there is no account", cheat);
    return account;
}

// Goes through InRun, so a non-null result also means that the hero exists; a refusal is logged
// here and not by the caller.
LevelManager* Run(const char* cheat) {
    GameManager* game = GameManager::Instance();
    LevelManager* level = game ? game->LevelManager() : nullptr;
    if (!CheatManager::InRun() || !level) {
        Log::Warn("cheat {0}: only in a run", cheat);
        return nullptr;
    }
    return level;
}

// With no dispatcher the event is dropped, while the change made before it stays.
void Raise(std::string_view event, const EventArgs& args) {
    if (EventDispatcher* bus = GameEventDispatcher::Instance()) bus->Call(event, args);
}

void Save() {
    if (PlayerManager* player = Player()) player->SaveDocument();
}

// Raises the source and the current value by the same amount and sends the event last, because the
// amount it carries is read back from the hero: 20 raised by 5 is meant to be announced as (5,
// 25).
void RaiseAttribute(const char* cheat, AttributeType type, std::string_view event, int value) {
    LevelManager* level = Run(cheat);
    Character* hero = level ? level->Player() : nullptr;
    if (!hero) return;
    hero->SetSourceBy(type, static_cast<float>(value));
    hero->SetValueBy(type, static_cast<float>(value));
    Raise(event, EventArgs2Int(value, (*hero)[type]));
}

// A whole number from 0 to `high`, or -1.
int Clock(const std::string& text, int high) {
    // strtol leaves end at the first character it did not take, so "7x" is refused by *end. Empty
    // text would read as 0 and needs its own test; with high 23, "24" gives -1.
    char* end = nullptr;
    const long n = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || !end || *end || n < 0 || n > high) return -1;
    return static_cast<int>(n);
}

}  // namespace

// The home scene is tested first: while it is loaded the answer is false, even if the level
// manager still has a hero.
bool CheatManager::InRun() {
    if (eng::SceneManager::GetSceneByName("home")) return false;
    GameManager* game = GameManager::Instance();
    LevelManager* level = game ? game->LevelManager() : nullptr;
    return level && level->Player();
}

void CheatManager::UnLockLevel(int value) {
    Account4* account = TheAccount("UnLockLevel");
    if (!account) return;
    const int n = value >= 10 ? kMaxCheckpoints : value;
    StringList points = NewStringList();
    // Numbering starts at 1: a value of 3 gives SavePoint01, SavePoint02 and SavePoint03, and 0
    // gives an empty list.
    for (int i = 1; i <= n; ++i) points->push_back("SavePoint0" + std::to_string(i));
    account->SetCheckpoints(std::move(points));
    Save();
}

void CheatManager::AddCoin(int coin) {
    if (PlayerManager* player = Player(); player && player->Account()) {
        player->ChangeCoinAtOther(coin);
        Save();
    } else {
        Log::Warn("cheat AddCoin: there is no account");
    }
}

void CheatManager::AddPlayerHP(int value) { RaiseAttribute("AddHP", AttributeType::HP, EventNames::HPChanged, value); }

void CheatManager::AddPlayerDefense(int value) {
    RaiseAttribute("AddDefense", AttributeType::DEF, EventNames::DefChanged, value);
}

void CheatManager::AddPlayerDamage(int value) {
    RaiseAttribute("AddDamege", AttributeType::ATT, EventNames::AtkChanged, value);
}

void CheatManager::AddChip(const std::string& chipId, int value) {
    Account4* account = TheAccount("AddChip");
    const DataManager* data = DataManager::Instance();
    if (!account) return;
    // A negative id means the shard table does not have the key. The check keeps a mistyped key
    // out of the account, which stores the key itself and not the id.
    if (!data || data->GetId<ShardInfo>(chipId) < 0) {
        Log::Warn("cheat AddChip: there is no shard {0}", chipId);
        return;
    }
    account->AddShard(chipId, value);
    Save();
}

void CheatManager::AddItem(const std::string& itemID, int value) {
    LevelManager* level = Run("AddItem");
    const DataManager* data = DataManager::Instance();
    if (!level || !level->Inventory()) return;
    // The pack works with ids, so the typed key is translated first; -1 also stands for a missing
    // data manager.
    const int id = data ? data->GetId<InventoryItemInfo>(itemID) : -1;
    if (id < 0) {
        Log::Warn("cheat AddItem: there is no item {0}", itemID);
        return;
    }
    // The event passes on the count AddItem returned, which need not be the value asked for.
    const int added = level->Inventory()->AddItem(id, value);
    Raise(EventNames::TileInventory, EventArgs4Int(id, added, 1, 1));
}

void CheatManager::RefreshTasksNow() {
    PlayerManager* player = Player();
    if (player && player->Account()) player->UpdateTaskList();
    else Log::Warn("cheat refreshTasks: there is no account");
}

void CheatManager::TargetTimeToTasks(const std::string& h, const std::string& m) {
    Account4* account = TheAccount("TargetTimeToTasks");
    // Both parts are parsed up front, with -1 marking a bad one, so that a single test below
    // refuses the pair before anything is changed.
    const int hour = Clock(h, 23), minute = Clock(m, 59);
    if (!account) return;
    if (hour < 0 || minute < 0) {
        Log::Warn("cheat TargetTimeToTasks: {0}:{1} is not a time of day", h, m);
        return;
    }
    const SerializableTime today = *SerializableTime::Now();
    // The time of day is stored in milliseconds beside today's year and day: 13:30 is 810 minutes,
    // or 48,600,000. The largest, 23:59, is 86,340,000 and fits an int.
    account->SetTaskUpdateTime(std::make_shared<SerializableTime>(today.year, today.day, (hour * 60 + minute) * 60 * 1000));
    Save();
}

void CheatManager::AddDebuff(const std::string& key) {
    GameManager* game = GameManager::Instance();
    LevelManager* level = game ? game->LevelManager() : nullptr;
    // Needs the hero's battle unit and not just a run, so it looks for that directly instead of
    // calling Run.
    PlayerUnit* unit = level ? level->BattleUnit() : nullptr;
    if (!unit) {
        Log::Warn("cheat AddBuff: the run has no hero battle unit");
        return;
    }
    const DataManager* data = DataManager::Instance();
    const int id = data ? data->GetId<BattleBuffInfo>(key) : -1;
    if (id < 0) {
        Log::Warn("cheat AddBuff: there is no battle buff {0}", key);
        return;
    }
    unit->AddBattleBuff(id);
}

}  // namespace cq
