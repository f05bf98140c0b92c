// The player's lasting progress, the account graph of the save file. The versions derive from each other
// and add members; Upgrade turns any stored version into the newest, Account4. Lists and records are
// shared pointers because the stored graph may share them (an upgraded account shares its source's).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/data/Pairs.h"
#include "game/save/SaveObject.h"
#include "game/save/SerializableTime.h"
#include "game/save/TaskStruct.h"

namespace cq {

// A stored List<T> of records: null when the stored data lacks it, entries null when stored so.
template <typename T>
using RecordList = std::shared_ptr<std::vector<std::shared_ptr<T>>>;
// A stored string may be null (a member an older file lacks, a null entry of a list): absent, not empty.
using StoredString = std::optional<std::string>;
using StringList = std::shared_ptr<std::vector<StoredString>>;

inline StringList NewStringList() { return std::make_shared<std::vector<StoredString>>(); }
// True for a pair whose key is present and equal to `key`.
inline bool HasKey(const StrIntPair& pair, const std::string& key) { return !pair.keyAbsent && pair.key == key; }

template <typename T>
RecordList<T> NewRecordList() {
    return std::make_shared<std::vector<std::shared_ptr<T>>>();
}

class Account : public SaveObject, public std::enable_shared_from_this<Account> {
public:
    struct CellInfo {
        bool opened = false;
        TimePtr timeToComplete;
    };
    using CellArray = std::shared_ptr<std::vector<std::shared_ptr<CellInfo>>>;

    struct BuildInfo {
        TimePtr timeToComplete;
        CellArray cells;
        void UnlockCell(int cellIdx, int time);
    };

    struct ArtifactRecord {
        std::shared_ptr<StrIntPair> artifact;
        int floor = -1;
        int cell = -1;
    };

    TimePtr createTime;
    TimePtr updateTime;
    int coin = 0;
    RecordList<BuildInfo> buildInfos;
    RecordList<StrIntPair> shards;
    RecordList<ArtifactRecord> artifacts;
    int bestFloors = 0;
    int bestKills = 0;
    int bestRooms = 0;
    int bestCoins = 0;
    StoredString completedTutorial;

    // Every member at zero or null, as reading leaves what the stored data lacks.
    Account() = default;
    std::string_view ClassName() const override { return "Account"; }
    // The stored version, 0 for Account up to 4 for Account4.
    virtual int Version() const { return 0; }

    virtual std::shared_ptr<Account> Upgrade();

    int FloorCount() const;
    int FloorBuildTime(int floor) const;
    bool CellUnlocked(int floor, int cell, int& timeRemained) const;
    bool CellUnlocked(int floor, int cell) const;
    void AddFloor(int buildtime);
    void AddShard(const std::string& shard, int count);
    int GetShardCount(const std::string& shard) const;
    int UseShard(const std::string& shard, int count);
    void AddArtifactByShard(const std::string& art, int count);
    int GetArtifactRecord(const std::string& art) const;
    bool SetArtifact(const std::string& artifact, int floor, int cell);

    // Who hears of artifacts put into and taken out of rooms ("prog_relic_placed": relic id, count 1 or
    // -1); the analytics service connects here.
    using RelicPlacedListener = std::function<void(const std::string& relicId, int count)>;
    static void SetRelicPlacedListener(RelicPlacedListener listener);

protected:
    struct InitialValues {};
    // The initial values of a new account: times now, 20 coins, empty lists, no floor and no shard.
    explicit Account(InitialValues);
    virtual void Copy(const Account& other);

    // Builds the next version from this one and upgrades that in turn.
    template <typename Next>
    std::shared_ptr<Account> UpgradeTo() {
        auto next = std::shared_ptr<Next>(new Next(InitialValues{}));
        next->Copy(*this);
        return next->Upgrade();
    }

private:
    static inline RelicPlacedListener _relicPlaced;
    const BuildInfo* Floor(int floor) const;
};

class Account1 : public Account {
public:
    Account1() = default;
    std::string_view ClassName() const override { return "Account1"; }
    int Version() const override { return 1; }
    std::shared_ptr<Account> Upgrade() override;

    int RecipeLevel(const std::string& recipe) const;
    void UpgradeRecipe(const std::string& recipe);

    const RecordList<StrIntPair>& RecipeLevels() const { return _recipeLevel; }
    void SetRecipeLevels(RecordList<StrIntPair> levels) { _recipeLevel = std::move(levels); }

protected:
    friend class Account;
    explicit Account1(InitialValues v);
    void Copy(const Account& other) override;

private:
    RecordList<StrIntPair> _recipeLevel;
};

// One artifact set as the hero check needs it: its key and each artifact's key with the shards it needs.
struct ArtifactSetNeed {
    std::string key;
    std::vector<StrIntPair> artifacts;
};

class Account2 : public Account1 {
public:
    Account2() = default;
    std::string_view ClassName() const override { return "Account2"; }
    int Version() const override { return 2; }
    std::shared_ptr<Account> Upgrade() override;

    // Brings the unlocked sets in line with the artifacts: from the content tables, or from `sets`.
    void VerifyHeroes();
    void VerifyHeroes(const std::vector<ArtifactSetNeed>& sets);

    const StringList& UnlockedArtifactSet() const { return _unlockedArtifactSet; }
    void SetUnlockedArtifactSet(StringList sets) { _unlockedArtifactSet = std::move(sets); }
    const StoredString& CurrentHeroOfArtifactSet() const { return _currentHeroOfArtifactSet; }
    void SetCurrentHeroOfArtifactSet(StoredString set) { _currentHeroOfArtifactSet = std::move(set); }
    const StringList& Checkpoints() const { return _checkpoints; }
    void SetCheckpoints(StringList checkpoints) { _checkpoints = std::move(checkpoints); }

protected:
    friend class Account;
    explicit Account2(InitialValues v);
    void Copy(const Account& other) override;

private:
    StringList _unlockedArtifactSet;
    StoredString _currentHeroOfArtifactSet;
    StringList _checkpoints;
};

class Account3 : public Account2 {
public:
    Account3() = default;
    std::string_view ClassName() const override { return "Account3"; }
    int Version() const override { return 3; }
    std::shared_ptr<Account> Upgrade() override;

    int CompToolLevel() const { return _compToolLevel; }
    void SetCompToolLevel(int level) { _compToolLevel = level; }

protected:
    friend class Account;
    explicit Account3(InitialValues v) : Account2(v) {}
    void Copy(const Account& other) override;

private:
    int _compToolLevel = 0;
};

class Account4 final : public Account3 {
public:
    Account4() = default;
    // A new player's account: the initial values, one built floor with room 0 open, "shard1" x 1.
    static std::shared_ptr<Account4> Create();
    std::string_view ClassName() const override { return "Account4"; }
    int Version() const override { return 4; }
    std::shared_ptr<Account> Upgrade() override;

    const RecordList<TaskStruct>& TaskList() const { return _taskList; }
    void SetTaskList(RecordList<TaskStruct> tasks) { _taskList = std::move(tasks); }
    const TimePtr& TaskUpdateTime() const { return _taskUpdateTime; }
    void SetTaskUpdateTime(TimePtr time) { _taskUpdateTime = std::move(time); }

protected:
    friend class Account;
    explicit Account4(InitialValues v);
    void Copy(const Account& other) override;

private:
    RecordList<TaskStruct> _taskList;
    TimePtr _taskUpdateTime;
};

// A blank account of a stored version (0 to 4), members at zero or null; null for any other number.
std::shared_ptr<Account> MakeBlankAccount(int version);

}  // namespace cq
