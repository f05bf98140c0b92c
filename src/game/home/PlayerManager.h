// The keeper of everything the player keeps between runs: the one live account and the choice of hero.
// It derives the hero's run attributes from the hero's row and the artifacts placed in the home, answers
// the run controller's questions when a run starts, takes in what a finished run brings home, and carries
// out what the home and menu screens ask for on the bus: shards into artifacts and coins, artifact
// placement, hero choice, suit and recipe upgrades, floors and rooms, purchases and tutorial steps. Every
// lasting change is written to the account file at once.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/data/Pairs.h"
#include "game/frame/BehaviourEx.h"
#include "game/frame/BusListeners.h"
#include "game/frame/EventArgs.h"
#include "game/frame/SharedEnums.h"
#include "game/save/Account.h"

namespace cq {

class Character;
struct HeroInfo;

class PlayerManager final : public BehaviourEx {
public:
    // An analytics event: its name and its named values in order; an event with one plain value carries
    // a single entry with an empty name.
    using AnalyticsSender = std::function<void(const std::string& name, const std::vector<StrStrPair>& values)>;
    // The hero's passive skills live in the battle layer, above this one, which plugs in here how they are
    // made: the factory builds and starts the skills of a hero row, and dropping the handle it answers
    // stops them.
    using HeroSkillFactory = std::function<std::shared_ptr<void>(const HeroInfo& hero)>;

    PlayerManager();
    ~PlayerManager() override;

    void Init(ElementPool* pool) override;
    void Release() override;

    static void SetAnalyticsSender(AnalyticsSender sender) { _analytics = std::move(sender); }
    // The cloud dialogs ("document_sync", "iCloud_Sync_exception", ...) belong to the interface above this
    // layer, which plugs in here how a panel is opened (true) or closed (false).
    using PanelRequest = std::function<void(const std::string& panel, bool open)>;
    static void SetPanelRequest(PanelRequest request) { _panelRequest = std::move(request); }
    using SaveCallback = std::function<void(bool success)>;
    static void SetHeroSkillFactory(HeroSkillFactory factory) { _heroSkillFactory = std::move(factory); }

    // Where the account is kept: "account.sav" in the persistent data folder.
    static std::string AccountPath();

    Account4* Account() const { return _account.get(); }
    // Where an account file that could not be read was moved at this start; the title tells the player
    // once: the first call answers the path, later ones "" (as does a start without such a file).
    std::string TakeUnreadableSave() { return std::exchange(_unreadableSave, std::string()); }
    // An unreadable account file that could not be moved aside stays where it is, and nothing is saved over
    // it while this manager lives: the game is played without saving. The title tells the player once: true
    // at the first call in that case, false afterwards and in every other case.
    bool SavingHeld() const { return _savingHeld; }
    bool TakeSavingHeldNotice() { return std::exchange(_savingHeldNotice, false); }
    int HeroId() const { return _curHeroId; }
    int SuitLevel() const;
    int Tutorial() const { return _currentTutorial; }
    bool Cloud() const { return _cloud; }

    // ---- what a run asks when it starts, for the current hero ----
    std::unique_ptr<Character> GetCharacter() const;
    std::array<int, 4> GetAttribute() const { return _playerAttributes; }
    std::array<int, 3> GetSkillAttribute() const { return _playerSkills; }
    std::vector<int> GetInitInventory() const;
    // key = light capacity, val = starting light
    IntIntPair GetLightSettings() const;
    float GetPlayerAttributeUpgrade(PlayerAttr attr) const;
    std::array<int, 4> GetScoreFactor() const;
    // The starting floors that completed artifact sets offer, in set order.
    std::vector<int> GetPortalLevels() const;
    bool IsArtifactSetCompleted(int setId) const;
    bool IsArtifactCompleted(const std::string& artifactKey) const;

    // Takes in a finished run: coins, shards and the best records. Nothing is saved here; entering the
    // home saves.
    void GetLevelResult(int coin, const std::vector<IntIntPair>& shard, int floor, int kill, int tiles);
    void ChangeCoinAtOther(int value) { ChangeCoin(value); }
    // Ends the tutorial step in play; `save` (the step row's flag) records it in the account file.
    void MoveTutorialStep(bool save);

    // The hero's attributes from the row and the placed artifacts.
    void UpdatePlayerAttributes();
    // Takes off every placed artifact whose room does not exist or is not finished, or which is not
    // complete, each with a warning.
    void ValidArtifact();
    // Puts an artifact (by key) into a room, moving whatever stood there out; an empty or unknown key
    // leaves the room empty.
    void EquipArtifact(const std::string& artifactKey, int floor, int cell);
    // Writes the account to its file, and to the cloud too when sync is on.
    void SaveDocument();
    // Always writes the local file first, so that a dead or refusing cloud never costs the save; with
    // `cloud` the copy then goes up, and `callback` hears whether it arrived.
    void SaveDocument(bool cloud, SaveCallback callback);
    // Takes the cloud copy when it is a readable account; anything else leaves the live account as it is.
    void LoadDocument(SaveCallback callback);
    void EnableCloud();
    void DisableCloud();
    bool OnEnableCloud(const EventArgs& args);
    bool OnDisableCloud(const EventArgs& args);
    bool OnUploadDocument(const EventArgs& args);
    bool OnDownloadDocument(const EventArgs& args);
    bool OnRemoveDocument(const EventArgs& args);
    bool OnCloudDownload(const EventArgs& args);
    void onGetCloudDocumentStatus();
    // Takes `account` as the live account, as the start does with the one it loaded: the tutorial step,
    // the verified heroes and the chosen hero with its skills follow from it. A program that plays many
    // runs from one starting account gives each run its own copy this way.
    void AdoptAccount(std::shared_ptr<Account4> account);

    // ---- tasks ----
    // Draws a new list of three tasks (one of each kind, the difficulty growing with the heroes unlocked)
    // and the next renewal moment, 03:00 local time, and writes the account to the local file.
    void UpdateTaskList();
    // The first task of the list with that key; none when there is none.
    TaskStruct* GetTaskByKey(const std::string& taskkey) const;
    // Marks a task finished or not; the next save carries it.
    void SetTaskStateByKey(const std::string& key, bool state);

    // ---- bus handlers ----
    bool OnEnterHome(const EventArgs& args);
    bool OnEnterDungeon(const EventArgs& args);
    bool OnAddFloor(const EventArgs& args);
    bool OnUnlockCell(const EventArgs& args);
    bool OnEquipArtifact(const EventArgs& args);
    bool OnUseShard(const EventArgs& args);
    bool OnExchangeShard(const EventArgs& args);
    // True when the suit cannot be bought, so that later handlers do not react.
    bool OnUpgradeSuit(const EventArgs& args);
    bool OnIAPSuccess(const EventArgs& args);
    bool OnUpgradeRecipe(const EventArgs& args);
    bool OnChangeHero(const EventArgs& args);
    bool OnArtifactSetCompleted(const EventArgs& args);
    bool OnSpeedupBuilding(const EventArgs& args);
    bool OnSpeedupRoom(const EventArgs& args);

private:
    eng::Task StartUp();
    void TakeUpAccount();
    void ChangeCoin(int delta);
    const HeroInfo* Hero() const;
    void RebuildHeroSkills();
    bool UseShardForArtifactSet(int setId);
    void SpeedupBuilding(int floor, bool completeImmediately);
    void SpeedupRoom(int floor, int cell, bool completeImmediately);
    static void SendEvent(const std::string& name, const std::vector<StrStrPair>& values = {});

    int _curHeroId = 0;
    std::array<int, 4> _playerAttributes{};
    std::array<int, 3> _playerSkills{};
    int _currentTutorial = 0;
    std::shared_ptr<Account4> _account;
    std::string _unreadableSave;
    bool _savingHeld = false;
    bool _savingHeldNotice = false;
    bool _cloud = false;
    bool _cloudEnabling = false;
    int _cloudQuery = 0;
    // Cloud answers come on later frames; they find the manager through this, and nothing once it is gone.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    template <typename F>
    auto WhileAlive(F f);
    std::shared_ptr<void> _heroSkills;

    static inline AnalyticsSender _analytics;
    static inline PanelRequest _panelRequest;
    static inline HeroSkillFactory _heroSkillFactory;
    BusListeners _listeners;
};

}  // namespace cq
