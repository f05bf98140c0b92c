/*
 * Decides whether a home command can be carried out now and turns an accepted one into a game
 * event, or for a task into a direct call. Each command type has a Refusal, which only reads the
 * account and the data tables and returns an empty string for yes or a reason for no, and a Carry,
 * which acts without checking again. Refusal must therefore be asked first, with the account
 * loaded. Part of the reason text is matched by HomeBot, so the wording is not purely for display.
 */
#include "game/command/HomeCommands.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "game/data/DataManager.h"
#include "game/frame/EventNames.h"
#include "game/frame/GameConstant.h"
#include "game/frame/GameEventDispatcher.h"
#include "game/frame/GameManager.h"
#include "game/home/PlayerManager.h"
#include "game/home/TasksManager.h"

namespace cq::HomeCommands {

namespace {

const DataManager* Data() { return DataManager::Instance(); }
PlayerManager* Player() { return GameManager::Instance() ? GameManager::Instance()->PlayerManager() : nullptr; }
// The seam has checked that the account is loaded before it asks any of these.
Account4& Account() { return *Player()->Account(); }

// Without a dispatcher the event is dropped silently.
void Raise(std::string_view name, const EventArgs& args) {
    if (auto* bus = GameEventDispatcher::Instance()) bus->Call(name, args);
}

// Owning exactly the price is enough: 100 coins pay for a price of 100, while 99 give the refusal
// text.
std::string Coins(int price, const char* what) {
    const int owned = Account().coin;
    return owned >= price ? std::string() : eng::Format("{0} costs {1} coins, {2} owned", what, price, owned);
}

// The room's state as the home shows it: "" when it exists, else why not.
std::string RoomExists(int floor, int cell) {
    if (floor < 0 || floor >= Account().FloorCount()) return eng::Format("the home has no floor {0}", floor);
    if (cell < 0 || cell >= GameConstant::CellCount) return eng::Format("a floor has no room {0}", cell);
    return {};
}

// Gives -1 when the data is not loaded; callers take a negative id as no record.
int ArtifactId(const std::string& key) { return Data() ? Data()->GetId<ArtifactInfo>(key) : -1; }

}  // namespace

std::string Refusal(const cmd::BuyFloor&) {
    const Account4& a = Account();
    // Floors count from 0, so the number owned is also the index of the next one: with 2 floors
    // owned, layer 2 is looked up. No record there means there is nothing more to buy.
    const LayerInfo* next = Data() ? Data()->GetData<LayerInfo>(a.FloorCount()) : nullptr;
    if (!next) return eng::Format("the home has all its {0} floors", a.FloorCount());
    // Asking about the last room is enough, because BuyRoom lets a room be bought only after the
    // one before it is cleared.
    if (a.FloorCount() > 0 && !a.CellUnlocked(a.FloorCount() - 1, GameConstant::CellCount - 1))
        return eng::Format("the rooms of floor {0} are not all cleared", a.FloorCount() - 1);
    return Coins(next->cost, "the next floor");
}

std::string Refusal(const cmd::BuyRoom& c) {
    if (auto why = RoomExists(c.floor, c.cell); !why.empty()) return why;
    const Account4& a = Account();
    if (a.FloorBuildTime(c.floor) > 0) return eng::Format("floor {0} is still being built", c.floor);
    int left = -1;
    // This form of CellUnlocked is already true for a room that is bought but still being cleared,
    // with the remaining time in left. The form without left is the one used below to ask whether
    // a room is cleared.
    if (a.CellUnlocked(c.floor, c.cell, left)) return eng::Format("room {1} of floor {0} is already bought", c.floor, c.cell);
    // Rooms are bought from left to right in index order; room 0 has no room before it to wait
    // for.
    if (c.cell > 0 && !a.CellUnlocked(c.floor, c.cell - 1))
        return eng::Format("room {1} of floor {0} is not cleared yet", c.floor, c.cell - 1);
    const LayerInfo* layer = Data() ? Data()->GetData<LayerInfo>(c.floor) : nullptr;
    if (!layer) return eng::Format("floor {0} has no layer record", c.floor);
    return Coins(layer->gridCost, "the room");
}

std::string Refusal(const cmd::SpeedUp& c) {
    const Account4& a = Account();
    if (c.floor < 0 || c.floor >= a.FloorCount()) return eng::Format("the home has no floor {0}", c.floor);
    const LayerInfo* layer = Data() ? Data()->GetData<LayerInfo>(c.floor) : nullptr;
    if (!layer) return eng::Format("floor {0} has no layer record", c.floor);
    // A negative cell means the floor's own construction and not a room. It has to be handled
    // before RoomExists, which would refuse the cell.
    if (c.cell < 0) {
        if (a.FloorBuildTime(c.floor) <= 0) return eng::Format("floor {0} is already built", c.floor);
        // A video replaces the payment, so the coins are not looked at.
        return c.video ? std::string() : Coins(layer->speedupCost, "finishing the floor");
    }
    if (auto why = RoomExists(c.floor, c.cell); !why.empty()) return why;
    int left = -1;
    if (!a.CellUnlocked(c.floor, c.cell, left)) return eng::Format("room {1} of floor {0} is not bought", c.floor, c.cell);
    // A room can be hurried only between being bought and being cleared, that is while left is
    // above 0.
    if (left <= 0) return eng::Format("room {1} of floor {0} is already cleared", c.floor, c.cell);
    return c.video ? std::string() : Coins(layer->gridSpeedupCost, "finishing the room");
}

std::string Refusal(const cmd::PlaceArtifact& c) {
    if (auto why = RoomExists(c.floor, c.cell); !why.empty()) return why;
    const Account4& a = Account();
    if (!a.CellUnlocked(c.floor, c.cell)) return eng::Format("room {1} of floor {0} is not cleared", c.floor, c.cell);
    const Account::ArtifactRecord* here = nullptr;
    if (a.artifacts)
        for (const auto& r : *a.artifacts)
            if (r && r->floor == c.floor && r->cell == c.cell) here = r.get();
    // An empty artifact key asks to clear the room, which needs something standing there.
    if (c.artifact.empty())
        return here ? std::string() : eng::Format("no artifact stands in room {1} of floor {0}", c.floor, c.cell);
    if (ArtifactId(c.artifact) < 0) return eng::Format("artifact {0} has no record", c.artifact);
    if (!Player()->IsArtifactCompleted(c.artifact)) return eng::Format("artifact {0} is not complete", c.artifact);
    // Only the same artifact in the same room is refused. A room holding a different one is
    // accepted, so a caller that wants empty rooms, such as HomeBot, must check for that itself.
    if (here && here->artifact && here->artifact->key == c.artifact)
        return eng::Format("artifact {0} already stands there", c.artifact);
    return {};
}

std::string Refusal(const cmd::UseShards& c) {
    const ArtifactSetInfo* set = Data() ? Data()->GetData<ArtifactSetInfo>(c.set) : nullptr;
    if (!set) return eng::Format("artifact set {0} has no record", c.set);
    if (c.count < 1) return "at least one shard is used";
    // Data() needs no check here, because a set was found and that is possible only with the data
    // loaded.
    const std::string shard = Data()->GetKey<ShardInfo>(set->shard);
    if (Account().GetShardCount(shard) <= 0) return eng::Format("no shard {0} is owned", shard);
    if (Player()->IsArtifactSetCompleted(c.set)) return eng::Format("artifact set {0} is complete", set->key);
    return {};
}

std::string Refusal(const cmd::ChooseHero& c) {
    const DataManager* data = Data();
    if (!data || !data->GetData<HeroInfo>(c.hero)) return eng::Format("hero {0} has no record", c.hero);
    if (Player()->HeroId() == c.hero) return eng::Format("hero {0} is already chosen", c.hero);
    // Hero 0 needs no unlocking; the others must be named by the player field of an unlocked
    // artifact set.
    if (c.hero == 0) return {};
    if (const auto& sets = Account().UnlockedArtifactSet())
        for (const StoredString& key : *sets) {
            const ArtifactSetInfo* set = key ? data->GetData<ArtifactSetInfo>(data->GetId<ArtifactSetInfo>(*key)) : nullptr;
            if (set && set->player == c.hero) return {};
        }
    return eng::Format("hero {0} is not unlocked", c.hero);
}

std::string Refusal(const cmd::UpgradeRecipe& c) {
    const RecipeInfo* recipe = Data() ? Data()->GetData<RecipeInfo>(c.recipe) : nullptr;
    if (!recipe) return eng::Format("recipe {0} has no record", c.recipe);
    const int level = Account().RecipeLevel(recipe->key);
    // The level reached is also the index of the next price. With three prices, levels 0 to 2 can
    // be upgraded and level 3 is the last. This test must come before the indexing below.
    if (level < 0 || static_cast<std::size_t>(level) >= recipe->upgradeCosts.size())
        return eng::Format("recipe {0} is at its last level", recipe->key);
    return Coins(recipe->upgradeCosts[static_cast<std::size_t>(level)], "the upgrade");
}

std::string Refusal(const cmd::TakeTask& c) {
    const TasksManager* tasks = GameManager::Instance()->TasksManager();
    return tasks ? tasks->EnterRefusal(c.index) : std::string("the task board is not up");
}

void Carry(const cmd::BuyFloor&) { Raise(EventNames::AddFloor, EventArgs()); }
void Carry(const cmd::BuyRoom& c) { Raise(EventNames::UnlockCell, EventArgs2Int(c.floor, c.cell)); }
void Carry(const cmd::SpeedUp& c) {
    // The first event argument says whether coins are to be taken: 0 after a video, 1 otherwise.
    // The floor and the room follow it.
    const int pay = c.video ? 0 : 1;
    if (c.cell < 0)
        Raise(EventNames::SpeedupBuilding, EventArgs2Int(pay, c.floor));
    else
        Raise(EventNames::SpeedupRoom, EventArgs3Int(pay, c.floor, c.cell));
}
void Carry(const cmd::PlaceArtifact& c) {
    // Id -1 tells the handler to empty the room. ArtifactId gives the same -1 for an unknown key,
    // so such a key must have been refused beforehand or it would read as a removal.
    Raise(EventNames::EquipArtifact, EventArgs3Int(c.floor, c.cell, c.artifact.empty() ? -1 : ArtifactId(c.artifact)));
}
void Carry(const cmd::UseShards& c) { Raise(EventNames::UseShard, EventArgs2Int(c.set, c.count)); }
void Carry(const cmd::ChooseHero& c) { Raise(EventNames::ChangeHero, EventArgs1Int(c.hero)); }
void Carry(const cmd::UpgradeRecipe& c) { Raise(EventNames::UpgradeRecipe, EventArgs1Int(c.recipe)); }
// Relies on Refusal having found the task board, as the manager is used here without a check.
void Carry(const cmd::TakeTask& c) { GameManager::Instance()->TasksManager()->EnterTask(c.index); }

}  // namespace cq::HomeCommands
