/*
 * Holds the player's progress and brings older stored forms up to the newest one. Upgrade builds
 * the next class with a new account's initial values, copies the older account over it and repeats
 * until Account4, which returns itself. Copying is shallow, so both accounts then point at the
 * same lists and records, and a change made inside one of them shows in both. Lists and entries
 * may be null after reading, so the methods check before use, and those that add entries create a
 * missing list first.
 */
#include "game/save/Account.h"

#include <algorithm>

#include "game/data/DataManager.h"
#include "game/frame/GameConstant.h"
#include "game/frame/Log.h"

namespace cq {

namespace {

// No time counts as finished. The 64-bit difference is clamped before the cast, so an end point 30
// seconds past gives 0 and a very distant one gives the largest int instead of wrapping.
int SecondsLeft(const TimePtr& time) {
    if (!time) return 0;
    std::int64_t left = time->SecondsFromNow();
    return static_cast<int>(std::clamp<std::int64_t>(left, 0, 0x7FFFFFFF));
}

}  // namespace

// An index outside the list is ignored. Unlocking an open cell again restarts its timer.
void Account::BuildInfo::UnlockCell(int cellIdx, int time) {
    if (!cells || cellIdx < 0 || static_cast<std::size_t>(cellIdx) >= cells->size()) return;
    auto& cell = (*cells)[static_cast<std::size_t>(cellIdx)];
    if (!cell) cell = std::make_shared<CellInfo>();
    cell->opened = true;
    cell->timeToComplete = SerializableTime::FromNow(time);
}

Account::Account(InitialValues)
    : createTime(SerializableTime::Now()),
      updateTime(SerializableTime::Now()),
      coin(GameConstant::CoinsInDocument),
      buildInfos(NewRecordList<BuildInfo>()),
      shards(NewRecordList<StrIntPair>()),
      artifacts(NewRecordList<ArtifactRecord>()),
      completedTutorial(std::string()) {}

// Null members are copied too, replacing the initial empty lists, so an upgraded account can still
// hold null lists.
void Account::Copy(const Account& other) {
    createTime = other.createTime;
    updateTime = other.updateTime;
    coin = other.coin;
    buildInfos = other.buildInfos;
    shards = other.shards;
    artifacts = other.artifacts;
    bestFloors = other.bestFloors;
    bestKills = other.bestKills;
    bestRooms = other.bestRooms;
    bestCoins = other.bestCoins;
    completedTutorial = other.completedTutorial;
}

std::shared_ptr<Account> Account::Upgrade() { return UpgradeTo<Account1>(); }

void Account::SetRelicPlacedListener(RelicPlacedListener listener) { _relicPlaced = std::move(listener); }

const Account::BuildInfo* Account::Floor(int floor) const {
    if (!buildInfos || floor < 0 || static_cast<std::size_t>(floor) >= buildInfos->size()) return nullptr;
    return (*buildInfos)[static_cast<std::size_t>(floor)].get();
}

int Account::FloorCount() const { return buildInfos ? static_cast<int>(buildInfos->size()) : 0; }

// -1 means no such floor, 0 a finished one, and a positive number the seconds left.
int Account::FloorBuildTime(int floor) const {
    const BuildInfo* info = Floor(floor);
    if (!info) return -1;
    return SecondsLeft(info->timeToComplete);
}

// True means opened, even while time remains: an opened room with 30 seconds left gives true and
// 30 here, but false from the two-argument form. When the answer is false, timeRemained is -1.
bool Account::CellUnlocked(int floor, int cell, int& timeRemained) const {
    timeRemained = -1;
    const BuildInfo* info = Floor(floor);
    if (!info || !info->cells || cell < 0 || static_cast<std::size_t>(cell) >= info->cells->size()) return false;
    const auto& room = (*info->cells)[static_cast<std::size_t>(cell)];
    if (!room || !room->opened) return false;
    timeRemained = SecondsLeft(room->timeToComplete);
    return true;
}

bool Account::CellUnlocked(int floor, int cell) const {
    int left;
    return CellUnlocked(floor, cell, left) && left == 0;
}

void Account::AddFloor(int buildtime) {
    auto floor = std::make_shared<BuildInfo>();
    floor->timeToComplete = SerializableTime::FromNow(buildtime);
    floor->cells = std::make_shared<std::vector<std::shared_ptr<CellInfo>>>();
    for (int i = 0; i < GameConstant::CellCount; ++i) floor->cells->push_back(std::make_shared<CellInfo>());
    // Room 0 is open at once, whatever the floor's own build time. The cells must be in place
    // first, since UnlockCell ignores an index beyond them.
    floor->UnlockCell(0, 0);
    if (!buildInfos) buildInfos = NewRecordList<BuildInfo>();
    buildInfos->push_back(std::move(floor));
}

void Account::AddShard(const std::string& shard, int count) {
    if (!shards) shards = NewRecordList<StrIntPair>();
    for (auto& entry : *shards)
        if (entry && HasKey(*entry, shard)) {
            entry->val += count;
            return;
        }
    shards->push_back(std::make_shared<StrIntPair>(shard, count));
}

int Account::GetShardCount(const std::string& shard) const {
    if (!shards) return 0;
    for (const auto& entry : *shards)
        if (entry && HasKey(*entry, shard)) return entry->val;
    return 0;
}

// Takes what there is, up to count: asking for 5 of 3 returns 3 and leaves the entry at 0, so the
// caller must compare the result with what it asked for.
int Account::UseShard(const std::string& shard, int count) {
    if (!shards) return 0;
    for (auto& entry : *shards)
        if (entry && HasKey(*entry, shard)) {
            int taken = std::min(entry->val, count);
            entry->val -= taken;
            return taken;
        }
    return 0;
}

// Adds shards to the artifact's record; a new record starts at floor -1 and cell -1, which means
// it is in no room.
void Account::AddArtifactByShard(const std::string& art, int count) {
    if (!artifacts) artifacts = NewRecordList<ArtifactRecord>();
    for (auto& record : *artifacts)
        if (record && record->artifact && HasKey(*record->artifact, art)) {
            record->artifact->val += count;
            return;
        }
    auto record = std::make_shared<ArtifactRecord>();
    record->artifact = std::make_shared<StrIntPair>(art, count);
    artifacts->push_back(std::move(record));
}

int Account::GetArtifactRecord(const std::string& art) const {
    if (!artifacts) return 0;
    for (const auto& record : *artifacts)
        if (record && record->artifact && HasKey(*record->artifact, art)) return record->artifact->val;
    return 0;
}

bool Account::SetArtifact(const std::string& artifact, int floor, int cell) {
    const BuildInfo* info = Floor(floor);
    int cellCount = info && info->cells ? static_cast<int>(info->cells->size()) : 0;
    if (floor < 0 || cell < 0 || !info || cell >= cellCount) {
        Log::Error("failed to set artifact {0} on floor {1} cell {2}", artifact, floor, cell);
        return false;
    }
    bool found = false;
    if (!artifacts) return false;
    // The whole list is walked because the artifact now in the room and the one being placed can
    // come in either order.
    for (auto& record : *artifacts) {
        if (!record) continue;
        const std::string key = record->artifact ? record->artifact->key : std::string();
        // The room is emptied before the placing test below; the other way round, an artifact put
        // where it already is would be removed again at once. As written, the listener then hears
        // -1 followed by 1.
        if (record->floor == floor && record->cell == cell) {
            record->floor = -1;
            record->cell = -1;
            if (_relicPlaced) _relicPlaced(key, -1);
        }
        if (record->artifact && HasKey(*record->artifact, artifact)) {
            record->floor = floor;
            record->cell = cell;
            found = true;
            if (_relicPlaced) _relicPlaced(artifact, 1);
        }
    }
    return found;
}

Account1::Account1(InitialValues v) : Account(v), _recipeLevel(NewRecordList<StrIntPair>()) {}

void Account1::Copy(const Account& other) {
    Account::Copy(other);
    // The cast fails when the source is an older class, which leaves this class's own members at
    // their initial values; the later Copy overrides work the same way.
    if (const auto* o = dynamic_cast<const Account1*>(&other)) _recipeLevel = o->_recipeLevel;
}

std::shared_ptr<Account> Account1::Upgrade() { return UpgradeTo<Account2>(); }

int Account1::RecipeLevel(const std::string& recipe) const {
    if (!_recipeLevel) return 0;
    for (const auto& entry : *_recipeLevel)
        if (entry && HasKey(*entry, recipe)) return entry->val;
    return 0;
}

void Account1::UpgradeRecipe(const std::string& recipe) {
    if (!_recipeLevel) _recipeLevel = NewRecordList<StrIntPair>();
    for (auto& entry : *_recipeLevel)
        if (entry && HasKey(*entry, recipe)) {
            ++entry->val;
            return;
        }
    _recipeLevel->push_back(std::make_shared<StrIntPair>(recipe, 1));
}

Account2::Account2(InitialValues v)
    : Account1(v), _unlockedArtifactSet(NewStringList()),
      _checkpoints(NewStringList()) {}

void Account2::Copy(const Account& other) {
    Account1::Copy(other);
    if (const auto* o = dynamic_cast<const Account2*>(&other)) {
        _unlockedArtifactSet = o->_unlockedArtifactSet;
        _currentHeroOfArtifactSet = o->_currentHeroOfArtifactSet;
        _checkpoints = o->_checkpoints;
    }
}

std::shared_ptr<Account> Account2::Upgrade() {
    // Accounts stored before checkpoints existed lack the list.
    if (!_checkpoints) _checkpoints = NewStringList();
    // The list must be in place by now, as Copy would carry a null over the new account's empty
    // list.
    return UpgradeTo<Account3>();
}

// Turns the content tables into a list of needs for the overload below. Without the tables the
// unlocked list is left as it is.
void Account2::VerifyHeroes() {
    DataManager* data = DataManager::Instance();
    if (!data) {
        Log::Error("cannot check the unlocked heroes: no content tables");
        return;
    }
    std::vector<ArtifactSetNeed> sets;
    for (int id = 0; id < data->ArtifactSetCount(); ++id) {
        const auto* set = data->GetData<ArtifactSetInfo>(id);
        if (!set) continue;
        ArtifactSetNeed need{data->GetKey<ArtifactSetInfo>(id), {}};
        for (const std::string& key : set->artifacts) {
            const auto* art = data->GetData<ArtifactInfo>(data->GetId<ArtifactInfo>(key));
            need.artifacts.emplace_back(key, art ? art->shardRequired : 0);
        }
        sets.push_back(std::move(need));
    }
    VerifyHeroes(sets);
}

void Account2::VerifyHeroes(const std::vector<ArtifactSetNeed>& sets) {
    if (!_unlockedArtifactSet) _unlockedArtifactSet = NewStringList();
    auto& unlocked = *_unlockedArtifactSet;
    for (const ArtifactSetNeed& set : sets) {
        // Each artifact must reach its own need: with needs of 3 and 5, counts of 3 and 4 leave
        // the set incomplete. A set with no artifacts is complete.
        bool complete = std::all_of(set.artifacts.begin(), set.artifacts.end(), [this](const StrIntPair& a) {
            return GetArtifactRecord(a.key) >= a.val;
        });
        auto at = std::find(unlocked.begin(), unlocked.end(), set.key);
        // The value of complete makes these two lines exclusive, so the iterator is not used after
        // push_back may have invalidated it.
        if (complete && at == unlocked.end()) unlocked.push_back(set.key);
        if (!complete && at != unlocked.end()) unlocked.erase(at);
    }
    // Runs after the list is settled, so a hero whose set was just locked is dropped too.
    if (!_currentHeroOfArtifactSet ||
        std::find(unlocked.begin(), unlocked.end(), *_currentHeroOfArtifactSet) == unlocked.end())
        _currentHeroOfArtifactSet = std::string();
}

void Account3::Copy(const Account& other) {
    Account2::Copy(other);
    if (const auto* o = dynamic_cast<const Account3*>(&other)) _compToolLevel = o->_compToolLevel;
}

std::shared_ptr<Account> Account3::Upgrade() { return UpgradeTo<Account4>(); }

Account4::Account4(InitialValues v) : Account3(v), _taskList(NewRecordList<TaskStruct>()) {}

std::shared_ptr<Account4> Account4::Create() {
    // std::make_shared cannot reach the protected constructor.
    auto account = std::shared_ptr<Account4>(new Account4(InitialValues{}));
    account->AddFloor(0);
    account->AddShard("shard1", 1);
    return account;
}

void Account4::Copy(const Account& other) {
    Account3::Copy(other);
    if (const auto* o = dynamic_cast<const Account4*>(&other)) {
        _taskList = o->_taskList;
        _taskUpdateTime = o->_taskUpdateTime;
    }
}

// Ends the upgrade chain. shared_from_this requires that a shared_ptr already owns the account.
std::shared_ptr<Account> Account4::Upgrade() { return shared_from_this(); }

std::shared_ptr<Account> MakeBlankAccount(int version) {
    switch (version) {
    case 0: return std::make_shared<Account>();
    case 1: return std::make_shared<Account1>();
    case 2: return std::make_shared<Account2>();
    case 3: return std::make_shared<Account3>();
    case 4: return std::make_shared<Account4>();
    default: return nullptr;
    }
}

}  // namespace cq
