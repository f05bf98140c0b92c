// The run controller: owns the state of one run (the hero's copy with inventory and equipment, coins,
// light, shards, level buffs, the floor counters), starts runs from home and from tasks, builds each
// floor, takes the hero down through floors and worlds, and hands the result home when the run ends.
// It also resolves the cards (flip actions, the condition, dialogs, results and the light each costs)
// and carries out item use, dropping and crafting during a run.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/task/Task.h"
#include "game/data/Pairs.h"
#include "game/dungeon/LevelBuff.h"
#include "game/dungeon/QuestManager.h"
#include "game/frame/BehaviourEx.h"
#include "game/frame/BusListeners.h"
#include "game/frame/EventArgs.h"
#include "game/frame/SharedEnums.h"

namespace cq {

class Character;
class Equipment;
class Inventory;
class LevelActions;
class MapManager;
class PlayerUnit;
struct CardInfo;
struct LevelInfo;

class LevelManager final : public BehaviourEx {
public:
    // The battle side sits above the dungeon and plugs in here: how the hero's battle unit of a run is
    // made, how the kills of a run are read (and reset) when it ends, and what cards and items do to
    // battles: buffs on the hero's unit (added: the index now carrying the buff, or -1; removed by type:
    // whether any went) and direct damage to the monster on a cell (false when none stands there).
    struct BattleSide {
        std::function<std::shared_ptr<PlayerUnit>(Character& player, cq::Inventory& inventory)> makePlayerUnit;
        std::function<int()> readKillCount;
        std::function<int(PlayerUnit& hero, int battleBuffId)> addBattleBuff;
        std::function<bool(PlayerUnit& hero, const std::string& type)> removeBattleBuffOfGroup;
        std::function<bool(int damage, int x, int y)> attackInCell;
    };
    static void SetBattleSide(BattleSide side) { _battleSide = std::move(side); }

    LevelManager();
    ~LevelManager() override;

    void Init(ElementPool* pool) override;
    void Release() override;

    // ---- the run's state ----
    Character* Player() const { return _player.get(); }
    QuestManager* Quest() const { return _questManager.get(); }
    PlayerUnit* BattleUnit() const { return _battleUnit.get(); }
    cq::Inventory* Inventory() const { return _inventory.get(); }
    cq::Equipment* Equipment() const { return _equipment.get(); }
    int HPMax() const;
    int Coin() const { return _coin; }
    int Light() const { return _light; }
    int LightMax() const { return _lightMax; }
    const std::vector<std::unique_ptr<LevelBuff>>& LevelBuffs() const { return _levelBuffs; }
    int CurrentLevel() const { return _curLevel; }
    int StartLevel() const { return _startLevel; }
    int LevelInCurrentWorld() const { return _levelInCurrentWorld; }
    int TileProtection() const { return _tileProtection; }
    // From a floor change's start until its floor is built; taps and item use wait meanwhile.
    bool IsFloorChangePending() const { return _tileProtection > 0; }
    const LevelInfo* GetLevelInfo() const { return _levelInfo; }
    int GetPlayerAttribute(PlayerAttr attr) const;
    int GetSkillAttribute(PlayerSkill skill) const;
    int GetInventoryItemCount(int itemId) const;
    // The floor number the player sees: the quest's level in a task run.
    int GetRealLevel() const;
    const std::vector<IntIntPair>& ShardLoots() const { return _shardLoots; }
    // The instantiated layout of the current floor, or none.
    eng::GameObject* LevelAsset() const { return _levelAsset; }

    // ---- operations for cards, items, buffs, skills and battles ----
    void ChangeCoin(int delta, bool withLuck);
    void ChangeLight(int delta);
    void ChangeHP(int delta);
    void ChangeAtk(int delta);
    void ChangeDef(int delta);
    void GetShard(int shardId, int cnt);
    // Wears one worn piece by `cost`, starting the search at a random slot.
    void CostDurabilityByBattle(int cost);
    // After `delayTime` seconds, goes down `levelDelta` floors; taps on tiles are swallowed meanwhile.
    void DelayLoadNextFloor(float delayTime, int levelDelta);
    // Builds the floor of the current position. False when the content does not make a floor: the fault
    // is logged with the world, the floor, the deck and the layout, and no part of the floor is left.
    bool NextFloor();
    // What does not fit into the pack stays on the current cell as loot.
    void AddItemToInventory(int id, int cnt);

    // ---- level buffs ----
    // A buff of a type already active refills or gives way to the one of higher priority. False for a
    // buff id without a sound record.
    bool AddLevelBuff(int levelBuffId, bool sleep);
    bool RemoveLevelBuff(int levelBuffId);
    bool RemoveLevelBuffOfGroup(const std::string& type);
    void RemoveLevelBuffAt(int idx);
    // One aging step for a card that costs light: every buff acts on the cell, then ages (or loses its
    // sleep mark); spent buffs are removed.
    void RunLevelBuffs(int x, int y);

    // ---- the run's road ----
    void InitLevel(int lvlId, int lvlOffset, int startLevel);

    bool OnEnterDungeon(const EventArgs& args);
    bool OnEnterTasksDungeon(const EventArgs& args);
    bool OnLoadSceneInDungeon(const EventArgs& args);
    bool OnExitLevel(const EventArgs& args);
    bool OnTasksMonsterCount(const EventArgs& args);

    // ---- cards and items ----
    // Uses an item waiting for a target (a tap on a tile that is not selectable cancels it); swallows
    // taps while a floor change is pending.
    bool OnClickCard(const EventArgs& args);
    bool OnCardFlipped(const EventArgs& args);
    // Ends the dispatch (true) when the card stays unexplored: its condition failed and it asks to stay.
    bool OnCardExplored(const EventArgs& args);
    bool OnUseItem(const EventArgs& args);
    bool OnDropItem(const EventArgs& args);
    bool OnCraft(const EventArgs& args);

    // Resolves a card entered: its condition, its dialogs, its results and its cost. Answers whether the
    // cell counts as entered (the condition held, or the card does not ask to stay); the answer does not
    // wait for the dialogs.
    bool GoCardBehaviour(int id);
    // Takes the recipe's reagents and adds one unit of its product at the player's level of the recipe;
    // nothing changes when a reagent is short or the product would find no cell.
    bool Craft(int recipeId);
    // A check's description is its text with {0} = the chance; any other text is the localised key.
    std::string OutputDescription(const std::string& condName, const std::string& content, const EventArgs* info) const;

    int CurrentCardId() const { return _currentCardId; }
    int CurrentTileX() const { return _currentTileX; }
    int CurrentTileY() const { return _currentTileY; }
    int CurrentInventorySlot() const { return _currentInventorySlot; }
    int InventorySlotToUse() const { return _inventorySlotToUse; }
    const EventArgsPtr& ConditionInfo() const { return _conditionInfo; }

private:
    friend class LevelActions;

    // Runs the card's success or failure actions, shows their action dialogs, and charges the card's cost
    // when the cell was entered.
    void ExecuteResult(const CardInfo& card, bool succ, bool entered);
    void OnSceneLoaded();
    std::function<void()> SceneLoadedForThisRun();
    // Switches to the dungeon scene `scene` ("" keeps the scene and builds the next floor in it) once the
    // current world's archives are loaded; `what` names the scene in the line logged when it is refused.
    void SwitchToWorldScene(const std::string& scene, const std::string& what);
    eng::Task LoadNextFloor(float delayTime, int levelDelta);
    // A content fault or a refused scene switch left the run without a floor: the run ends as if the
    // player had left it, so that nothing collected is lost.
    void AbandonRun();
    void DropLevelAsset();
    void ReleaseRun();

    void OnEquip(EquipSlot slot, int id);
    void OnUnequip(EquipSlot slot, int id);
    void OnDurability(EquipSlot slot, int delta, int durability);
    void OnAddItem(int slot, int id, int delta, int count);
    void OnRemoveItem(int slot, int id, int delta, int count);
    void OnQuestItemAdded(int slot, int id, int delta, int count);
    void OnQuestItemRemoved(int slot, int id, int delta, int count);

    static MapManager* Map();

    std::unique_ptr<Character> _player;
    std::array<int, 4> _playerAttributes{};
    std::array<int, 3> _skillAttributes{};
    std::unique_ptr<cq::Inventory> _inventory;
    std::unique_ptr<cq::Equipment> _equipment;
    std::shared_ptr<PlayerUnit> _battleUnit;
    int _coin = 0;
    int _light = 0;
    int _lightMax = 0;
    float _coinGainFactor = 0.0f;
    std::vector<std::unique_ptr<LevelBuff>> _levelBuffs;
    int _currentTileX = -1;
    int _currentTileY = -1;
    int _tileProtection = 0;
    std::unique_ptr<QuestManager> _questManager;
    int _enterDungeonCounter = 1;
    std::vector<IntIntPair> _shardLoots;
    int _startLevel = 0;
    int _curLevel = 0;
    int _levelInCurrentWorld = 0;
    eng::GameObject* _levelAsset = nullptr;
    const LevelInfo* _levelInfo = nullptr;
    eng::TaskHandle _floorChange;
    int _currentCardId = -1;
    EventArgsPtr _conditionInfo;
    int _currentInventorySlot = -1;
    int _inventorySlotToUse = -1;
    std::map<std::string, std::function<std::string(const std::string& text, const EventArgs& info)>, std::less<>>
        _conditionDescriptionOutput;
    std::unique_ptr<LevelActions> _actions;
    // Held by the card dialogs' answers: a dialog answered after its run ended finds it gone.
    std::shared_ptr<int> _runToken;

    static inline BattleSide _battleSide;
    BusListeners _listeners;
};

}  // namespace cq
