/*
 * Drives one dungeon run: it answers dispatcher events, keeps the hero's light, coins, items, gear
 * and buffs, and builds the floors. InitLevel prepares the run and asks for its scene; once that
 * is loaded, OnSceneLoaded lets NextFloor lay out the tiles. An explored card goes from
 * OnCardExplored through GoCardBehaviour to ExecuteResult, which runs the card's actions, then the
 * buffs, then takes one light. A run is in progress while _player is set, and work that finishes
 * later holds a weak reference to _runToken so that it does nothing once ReleaseRun has ended the
 * run. Failures on the way to a floor end in AbandonRun, which leaves through the same ExitLevel
 * path as a normal exit.
 */
#include "game/dungeon/LevelManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Random.h"
#include "engine/scene/Template.h"
#include "game/assets/AssetBundleConstants.h"
#include "game/assets/AssetBundleLoader.h"
#include "game/assets/AssetBundles.h"
#include "game/character/Character.h"
#include "game/character/Equipment.h"
#include "game/character/Inventory.h"
#include "game/data/DataManager.h"
#include "game/dungeon/DungeonServices.h"
#include "game/dungeon/LevelActions.h"
#include "game/dungeon/LevelAssetFinder.h"
#include "game/dungeon/LootManager.h"
#include "game/dungeon/MapManager.h"
#include "game/dungeon/TileBuilder.h"
#include "game/dungeon/TileController.h"
#include "game/frame/EventNames.h"
#include "game/frame/GameConstant.h"
#include "game/frame/GameEventDispatcher.h"
#include "game/frame/GameManager.h"
#include "game/frame/Log.h"
#include "game/frame/RuleTime.h"
#include "game/frame/SceneStackManager.h"
#include "game/home/PlayerManager.h"
#include "game/rules/GameAction.h"

namespace cq {

namespace {

// Shared by all the listeners registered in Init except the one for ClickCard.
constexpr int kPriority = 200;
// The run controller sees a tap first: an item waiting for a target takes it.
constexpr int kClickPriority = 100;
// The conditions whose descriptions show their chance.
constexpr const char* kChecks[] = {"StrCheck", "EndCheck", "AgileCheck", "LuckCheck",
                                   "AlchemyCheck", "BlacksmithCheck", "SurvivalCheck"};
// Used in two roles by ChangeLight: as the key of the buff record added when the light is out, and
// as the buff type removed when there is light again. The record must carry this word in both
// places for the buff to go away.
constexpr std::string_view kHaunted = "Haunted";
constexpr std::string_view kLayoutArchive = "layouts";
constexpr std::string_view kLayoutFolder = "Assets/Layouts/";

EventDispatcher* Bus() { return GameEventDispatcher::Instance(); }

// With no dispatcher the event is dropped silently, so callers raise without checking. Handlers
// may change the run before this returns; code after a Raise must not rely on indexes or pointers
// taken before it.
void Raise(std::string_view name, const EventArgs& args) {
    if (auto* bus = Bus()) bus->Call(name, args);
}
void Raise(std::string_view name) {
    if (auto* bus = Bus()) bus->Call(name);
}

// Null while there is no game manager, so callers check the result before use.
PlayerManager* Players() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->PlayerManager() : nullptr;
}

LootManager* Loot() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->LootManager() : nullptr;
}

const DataManager* Data() { return DataManager::Instance(); }

}  // namespace

LevelManager::LevelManager() = default;
LevelManager::~LevelManager() = default;

MapManager* LevelManager::Map() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->MapManager() : nullptr;
}

void LevelManager::Init(ElementPool* pool) {
    BehaviourEx::Init(pool);
    // The guard keeps a repeated Init from registering a second set of listeners, which would
    // handle each event twice.
    if (_listeners.Empty()) {
        _listeners.Add(EventNames::LoadDungeon, EventHandler::Bind<&LevelManager::OnEnterDungeon>(this), kPriority);
        _listeners.Add(EventNames::LoadTaskDungeon, EventHandler::Bind<&LevelManager::OnEnterTasksDungeon>(this), kPriority);
        _listeners.Add(EventNames::LoadSceneInDungeon, EventHandler::Bind<&LevelManager::OnLoadSceneInDungeon>(this), kPriority);
        _listeners.Add(EventNames::ExitLevel, EventHandler::Bind<&LevelManager::OnExitLevel>(this), kPriority);
        _listeners.Add(EventNames::TasksMonsterCount, EventHandler::Bind<&LevelManager::OnTasksMonsterCount>(this), kPriority);
        _listeners.Add(EventNames::ClickCard, EventHandler::Bind<&LevelManager::OnClickCard>(this), kClickPriority);
        _listeners.Add(EventNames::TileFlipped, EventHandler::Bind<&LevelManager::OnCardFlipped>(this), kPriority);
        _listeners.Add(EventNames::TileExplored, EventHandler::Bind<&LevelManager::OnCardExplored>(this), kPriority);
        _listeners.Add(EventNames::UseItem, EventHandler::Bind<&LevelManager::OnUseItem>(this), kPriority);
        _listeners.Add(EventNames::DropItem, EventHandler::Bind<&LevelManager::OnDropItem>(this), kPriority);
        _listeners.Add(EventNames::ClickCraft, EventHandler::Bind<&LevelManager::OnCraft>(this), kPriority);
    }
    // Each of these conditions leaves its chance as the first integer of its result, and the
    // description is a pattern for it: "Chance {0}%" with 40 gives "Chance 40%". Conditions
    // without an entry here show their text unchanged in OutputDescription.
    for (const char* check : kChecks)
        _conditionDescriptionOutput.emplace(check, [](const std::string& text, const EventArgs& info) {
            return eng::Format(text, info.Int(0));
        });
    _actions = std::make_unique<LevelActions>(*this);
    _actions->Register();
}

// Listeners go first so that no event reaches a controller being taken apart, and the actions are
// unregistered before the object behind them is destroyed. The run is released while the base
// behaviour is still up.
void LevelManager::Release() {
    _listeners.Clear();
    if (_actions) _actions->Unregister();
    _actions.reset();
    _conditionDescriptionOutput.clear();
    ReleaseRun();
    BehaviourEx::Release();
}

// ---- the run's state ----

int LevelManager::HPMax() const { return _player ? _player->Source(AttributeType::HP) : 0; }

// An attribute outside the stored range reads as 0, which is also what a lookup between runs may
// find after ReleaseRun has reset the values.
int LevelManager::GetPlayerAttribute(PlayerAttr attr) const {
    const auto i = static_cast<std::size_t>(attr);
    return i < _playerAttributes.size() ? _playerAttributes[i] : 0;
}

int LevelManager::GetSkillAttribute(PlayerSkill skill) const {
    const auto i = static_cast<std::size_t>(skill);
    return i < _skillAttributes.size() ? _skillAttributes[i] : 0;
}

int LevelManager::GetInventoryItemCount(int itemId) const { return _inventory ? _inventory->CheckItem(itemId) : 0; }

// _curLevel counts from 0, so a run started at 0 shows level 1 on its first floor. A task run
// shows the level its quest manager keeps instead.
int LevelManager::GetRealLevel() const { return _questManager ? _questManager->Level() : _curLevel + 1; }

// ---- starting a run ----

void LevelManager::InitLevel(int lvlId, int lvlOffset, int startLevel) {
    // Both lookups come before anything is touched: a failed start leaves the present state as it
    // was.
    PlayerManager* players = Players();
    const DataManager* data = Data();
    const LevelInfo* level = data ? data->GetData<LevelInfo>(lvlId) : nullptr;
    if (!players || !level) {
        Log::Error("can not start a run in level {0}: {1}", lvlId, players ? "the level has no record" : "no player");
        return;
    }
    // A run still on screen is replaced: its floor goes with the scene this run leaves, so forget it first.
    DropLevelAsset();
    // Everything of the old run goes before the new values are set, since ReleaseRun also clears
    // the token, the hero and the inventory that are created below.
    ReleaseRun();
    _startLevel = _curLevel = startLevel;
    _levelInCurrentWorld = lvlOffset;
    _levelInfo = level;

    // A fresh token for each run. Its value carries no meaning; what counts is whether the weak
    // references held by pending callbacks have expired.
    _runToken = std::make_shared<int>(0);
    _player = players->GetCharacter();
    _playerAttributes = players->GetAttribute();
    _skillAttributes = players->GetSkillAttribute();

    _coin = 0;
    // The pair holds the maximum light as its key and the light to start with as its value.
    const IntIntPair light = players->GetLightSettings();
    _lightMax = light.key;
    _light = light.val;
    _coinGainFactor = players->GetPlayerAttributeUpgrade(PlayerAttr::Luck);

    // The starting kit goes in before the hooks, so that it raises no AddItem.
    _inventory = Model::Create<cq::Inventory>();
    _inventory->SetCapacity(GameConstant::InventoryCapacity);
    for (int id : players->GetInitInventory()) _inventory->AddItem(id, 1);
    _inventory->RegisterAddItemHandler(cq::Inventory::ItemHandler(this, &LevelManager::OnAddItem));
    _inventory->RegisterRemoveItemHandler(cq::Inventory::ItemHandler(this, &LevelManager::OnRemoveItem));

    // These hooks turn gear changes into attribute changes and events, so putting gear on or off
    // through the equipment is enough to keep the hero's numbers in step.
    _equipment = Model::Create<cq::Equipment>();
    _equipment->RegisterEquipHandler(cq::Equipment::SlotHandler(this, &LevelManager::OnEquip));
    _equipment->RegisterUnequipHandler(cq::Equipment::SlotHandler(this, &LevelManager::OnUnequip));
    _equipment->RegisterDurabilityHandler(cq::Equipment::DurabilityHandler(this, &LevelManager::OnDurability));

    // The battle side may leave this hook unset, and then there is no battle unit. It takes the
    // hero and the inventory by reference, so both must exist by now.
    if (_battleSide.makePlayerUnit) _battleUnit = _battleSide.makePlayerUnit(*_player, *_inventory);

    // Raised once hero, currencies, inventory and equipment are ready but before a floor exists,
    // so handlers can read the hero's state but not the map.
    Raise(EventNames::PlayerInitialized);

    SwitchToWorldScene(_levelInfo->scene, eng::Format("the scene {0} of level {1}", _levelInfo->scene, _levelInfo->key));
}

// The arguments are the level id, the floor within that world and the overall start level, both
// counted from 0.
bool LevelManager::OnEnterDungeon(const EventArgs& args) {
    InitLevel(args.Int(0), args.Int(1), args.Int(2));
    DungeonServices::PlayDungeonMusic();
    return false;
}

// The arguments are the level id, the overall start level and the quest id; a task run begins on
// the first floor of its world.
bool LevelManager::OnEnterTasksDungeon(const EventArgs& args) {
    InitLevel(args.Int(0), 0, args.Int(1));
    DungeonServices::PlayDungeonMusic();
    if (!_player) return false;
    // Made after InitLevel, whose ReleaseRun would otherwise drop it again.
    _questManager = std::make_unique<QuestManager>(args.Int(2), 1, 0);
    if (_questManager->Type() == TasksType::ItemTask) {
        // Registered on top of the general hooks and after the starting kit went in, so items the
        // hero brings along do not count towards the quest.
        _inventory->RegisterAddItemHandler(cq::Inventory::ItemHandler(this, &LevelManager::OnQuestItemAdded));
        _inventory->RegisterRemoveItemHandler(cq::Inventory::ItemHandler(this, &LevelManager::OnQuestItemRemoved));
    }
    return false;
}

// ---- floors ----

void LevelManager::OnSceneLoaded() {
    // A floor that can not be built ends the run, and the event that finishes the switch animation
    // is not raised for it.
    if (!NextFloor()) {
        AbandonRun();
        return;
    }
    // The entrance is flipped only after NextFloor has given all nodes their rooms.
    if (MapManager* map = Map()) map->FlipEntrance();
    Raise(EventNames::FinishSwitchSceneAnimation);
}

// Gives the callback for a scene switch, bound to the run that is current now rather than to the
// one current when the scene arrives.
std::function<void()> LevelManager::SceneLoadedForThisRun() {
    // A scene that comes in after its run ended (the hero died or left while it loaded) builds no floor.
    const std::weak_ptr<int> run = _runToken;
    return [this, run] {
        if (!run.expired()) OnSceneLoaded();
    };
}

bool LevelManager::OnLoadSceneInDungeon(const EventArgs& args) {
    if (!_player) {
        Log::Warn("no run is in progress: the floor change to scene '{0}' is dropped", args.Str(0));
        return false;
    }
    // An empty scene name is valid here and means that the next floor is built in the scene
    // already on screen.
    const std::string& scene = args.Str(0);
    SwitchToWorldScene(scene, "the dungeon scene " + scene);
    return false;
}

// Loads the archives of the current world first, since NextFloor takes its tile set from them, and
// then either builds the floor in place or switches scene and builds it when the scene has loaded.
// The description in what is only used for the error log.
void LevelManager::SwitchToWorldScene(const std::string& scene, const std::string& what) {
    const std::weak_ptr<int> run = _runToken;
    AssetBundleLoader::LoadWorld(_levelInfo ? _levelInfo->builder : std::string(), [this, run, scene, what] {
        // The run may have ended while the archives were loading; its floor must not be built over
        // whatever followed.
        if (run.expired()) return;
        if (scene.empty()) {
            OnSceneLoaded();
            return;
        }
        // The layout goes with the scene that is left; forget it before the scene takes it away.
        DropLevelAsset();
        SceneStackManager* stack = SceneStackManager::Instance();
        // A missing scene stack and a refused switch are treated alike: no callback can be
        // expected, so the run is ended here instead of waiting for a floor.
        if (!stack || !stack->SwitchScene(scene, false, SceneLoadedForThisRun())) {
            Log::Error("can not switch to {0}", what);
            AbandonRun();
        }
    });
}

// May be called repeatedly: the pointer is cleared along with the object, so a second call finds
// nothing to destroy.
void LevelManager::DropLevelAsset() {
    if (_levelAsset) eng::GameObject::Destroy(_levelAsset);
    _levelAsset = nullptr;
}

// Builds the floor named by _levelInfo and _levelInCurrentWorld, which the caller has already
// moved on. It returns false after logging the reason, with nothing half built left behind;
// OnSceneLoaded then abandons the run.
bool LevelManager::NextFloor() {
    // Lifts the block on taps that LoadNextFloor set for the duration of the change.
    _tileProtection = 0;
    DropLevelAsset();
    // Loot is kept by tile position, so leftovers of the old floor would otherwise turn up on
    // tiles of the new one.
    if (LootManager* loot = Loot()) loot->ClearLoot();
    if (!_levelInfo) return false;

    std::string mapname;
    // GetDeckID answers twice: the deck id as its result and the layout's name through mapname. A
    // negative id is not looked up, and the checks below tell a world without a deck from a deck
    // without a record.
    const int deckId = _levelInfo->GetDeckID(_levelInCurrentWorld, mapname);
    const DataManager* data = Data();
    const DeckInfo* deck = data && deckId >= 0 ? data->GetData<DeckInfo>(deckId) : nullptr;
    // Shared exit for each failure from here on: it logs the floor, deck and layout with the
    // reason and destroys what was already instantiated.
    auto fail = [&](const std::string& why) {
        Log::Error("can not build floor {0} (floor {1} of world {2}) with deck {3} on layout {4}: {5}", _curLevel,
                   _levelInCurrentWorld, _levelInfo->key, deck ? deck->key : eng::Format("#{0}", deckId), mapname, why);
        DropLevelAsset();
        return false;
    };
    if (mapname.empty()) return fail("the world has no deck for this floor");
    if (!deck) return fail("the deck has no record");

    // Raised before the layout is loaded, so handlers must not look for the new tiles yet, and a
    // build that fails afterwards has been announced all the same.
    Raise(EventNames::EnterFloor, EventArgs1Str1Int(mapname, _curLevel));

    AssetBundles* bundles = AssetBundles::Instance();
    if (!bundles) return fail("no asset archives are loaded");
    const std::string layoutPath =
        std::string(kLayoutFolder) + mapname + std::string(AssetBundleConstants::kTemplateExtension);
    auto layout = bundles->LoadAsset<eng::Template>(std::string(kLayoutArchive), layoutPath);
    if (!layout) return fail(eng::Format("archive {0} holds no layout at {1}", kLayoutArchive, layoutPath));
    LevelAssetFinder* finder = LevelAssetFinder::Instance();
    _levelAsset = layout->Instantiate(finder ? finder->Root() : nullptr);
    std::vector<TileController*> nodes;
    _levelAsset->GetComponentsInChildren(nodes, true);

    MapManager* map = Map();
    if (!map) return fail("no map");
    std::string fault;
    // The map must know its size and nodes before the loop below asks it for neighbours.
    if (!map->InitMapSizeFromNodes(nodes, *deck, fault)) return fail(fault);

    // The builder name gives both places: "cave" leads to the archive "cave_tiles" and the path
    // "Assets/Maps/cave/tiles/builder.asset".
    const std::string builderArchive = _levelInfo->builder + "_tiles";
    const std::string builderPath = eng::Format("Assets/Maps/{0}/tiles/builder.asset", _levelInfo->builder);
    auto builderTemplate = bundles->LoadAsset<eng::Template>(builderArchive, builderPath);
    if (!builderTemplate) return fail(eng::Format("archive {0} holds no tile set at {1}", builderArchive, builderPath));
    // The tile set lives with the floor it dresses.
    eng::GameObject* builderObject = builderTemplate->Instantiate(_levelAsset);
    TileBuilder* builder = builderObject->GetComponent<TileBuilder>();
    if (!builder) return fail(eng::Format("{0} of archive {1} is not a tile set", builderPath, builderArchive));
    // Prepare has to succeed before GetRandomRoom is asked for rooms.
    if (!builder->Prepare(fault)) return fail(fault);

    for (TileController* node : nodes) {
        // A neighbour of -1 means there is no tile on that side, so the room is picked as an edge
        // piece. A node with nothing at _x - 1 but a tile at _x + 1 gets leftEdge true and
        // rightEdge false.
        const bool leftEdge = map->GetTile(node->_x - 1, node->_y) == -1;
        const bool rightEdge = map->GetTile(node->_x + 1, node->_y) == -1;
        node->LoadResource(builder->GetRandomRoom(node->_blocked, leftEdge, rightEdge), map);
    }
    return true;
}

void LevelManager::DelayLoadNextFloor(float delayTime, int levelDelta) {
    // One floor change at a time, from the moment it is asked until the new floor is built (the curtain
    // and the scene load included): a second stairs card or map scrap would count the floors twice and
    // tear down the floor the first change built.
    if (IsFloorChangePending()) {
        Log::Warn("a floor change is already under way; the floor stays as it is");
        return;
    }
    _floorChange = StartTask(LoadNextFloor(delayTime, levelDelta));
}

// Waits, moves the floor counters on by levelDelta, crossing into following worlds where needed,
// and then asks for the scene. The floor itself is built later by NextFloor from the counters left
// here.
eng::Task LevelManager::LoadNextFloor(float delayTime, int levelDelta) {
    // Blocks card taps while the change is waiting; NextFloor sets the count back to 0.
    _tileProtection += 1;
    // Waiting for the end of the frame lets the card or item that asked for the change finish on
    // the old floor, even with a delay of 0.
    co_await eng::EndOfFrame();
    co_await RuleSeconds(delayTime);
    std::string scene;
    for (int i = 0; i < levelDelta; ++i) {
        _levelInCurrentWorld += 1;
        _curLevel += 1;
        if (_questManager) _questManager->SetTasksLevel(1);
        // A world has floors 0 to depth - 1. With a depth of 3, going down 2 from floor 1 reaches
        // floor 2 first and then 3, which becomes floor 0 of the next world, while _curLevel has
        // grown by 2.
        if (!_levelInfo || _levelInCurrentWorld < _levelInfo->depth) continue;
        _levelInCurrentWorld = 0;
        const DataManager* data = Data();
        const LevelInfo* next =
            data ? data->GetData<LevelInfo>(data->GetId<LevelInfo>(_levelInfo->nextWorld)) : nullptr;
        if (!next) {
            Log::Error("can not go down from world {0}: its nextWorld {1} has no record", _levelInfo->key,
                       _levelInfo->nextWorld);
            AbandonRun();
            co_return;
        }
        // The name is set only when a world boundary changes the scene, and stays empty otherwise.
        // When several worlds are crossed, a later world with the same scene keeps the name
        // already found.
        if (next->scene != _levelInfo->scene) scene = next->scene;
        _levelInfo = next;
    }
    Raise(EventNames::SwitchSceneInDungeon, EventArgs1Str(scene));
}

// ---- currencies and attributes ----

void LevelManager::ChangeCoin(int delta, bool withLuck) {
    // Luck adds to gains only, never to losses. With a luck of 7 and a factor of 0.5 the bonus is
    // 3.5, rounded down to 3, so a gain of 10 becomes 13.
    if (delta > 0 && withLuck)
        delta += static_cast<int>(std::floor(static_cast<float>(GetPlayerAttribute(PlayerAttr::Luck)) * _coinGainFactor));
    _coin = std::max(0, _coin + delta);
    // The event carries the change asked for, including luck, which can differ from the real one:
    // taking 8 from 5 coins leaves 0 but still reports -8.
    Raise(EventNames::CoinChanged, EventArgs2Int(delta, _coin));
    DungeonServices::PlaySfx(std::string(GameConstant::CoinSfx));
}

void LevelManager::ChangeLight(int delta) {
    // The inner max keeps the upper bound from falling below the lower one, which clamp does not
    // allow.
    _light = std::clamp(_light + delta, 0, std::max(0, _lightMax));
    Raise(EventNames::LightChanged, EventArgs2Int(delta, _light));
    if (_light <= 0) {
        const DataManager* data = Data();
        // Reached on each change that leaves the light at 0, not just the first, so every further
        // card in the dark tops up the buff's count through AddLevelBuff. It is added awake and so
        // acts on the very next card.
        AddLevelBuff(data ? data->GetId<LevelBuffInfo>(std::string(kHaunted)) : -1, false);
        Raise(EventNames::UpdateLevelBuff);
    } else if (RemoveLevelBuffOfGroup(std::string(kHaunted))) {
        Raise(EventNames::UpdateLevelBuff);
    }
}

void LevelManager::ChangeHP(int delta) {
    if (!_player) return;
    // Healing stops at the hero's maximum: 18 of 20 HP with a delta of 5 gives 20. No lower bound
    // is applied here.
    const int hp = std::min(_player->Source(AttributeType::HP), (*_player)[AttributeType::HP] + delta);
    _player->Set(AttributeType::HP, hp);
    // The HP is read back from the hero so that handlers get what he really holds, next to the
    // change that was asked for.
    Raise(EventNames::HPChanged, EventArgs2Int(delta, (*_player)[AttributeType::HP]));
    if (!_player->IsAlive()) Raise(EventNames::GameOver);
    if (delta > 0) DungeonServices::PlaySfx(std::string(GameConstant::RecoverSfx));
}

void LevelManager::ChangeAtk(int delta) {
    if (!_player) return;
    // Base and current value move together, so a bonus taken back with the opposite delta leaves
    // no trace in either.
    _player->SetSourceBy(AttributeType::ATT, static_cast<float>(delta));
    _player->SetValueBy(AttributeType::ATT, static_cast<float>(delta));
    Raise(EventNames::AtkChanged, EventArgs2Int(delta, (*_player)[AttributeType::ATT]));
}

void LevelManager::ChangeDef(int delta) {
    if (!_player) return;
    _player->SetSourceBy(AttributeType::DEF, static_cast<float>(delta));
    _player->SetValueBy(AttributeType::DEF, static_cast<float>(delta));
    Raise(EventNames::DefChanged, EventArgs2Int(delta, (*_player)[AttributeType::DEF]));
}

// Keeps one entry per shard id: 2 and then 3 of the same shard become a single entry of 5, handed
// over when the run ends.
void LevelManager::GetShard(int shardId, int cnt) {
    for (IntIntPair& p : _shardLoots)
        if (p.key == shardId) {
            p.val += cnt;
            return;
        }
    _shardLoots.emplace_back(shardId, cnt);
}

void LevelManager::AddItemToInventory(int id, int cnt) {
    if (!_inventory || cnt <= 0) return;
    // AddItem returns how many fitted. Of 5 items with room for 3, the event reports 3 and the
    // other 2 become loot on the current tile, so that position must be set before this is called.
    const int added = _inventory->AddItem(id, cnt);
    if (added > 0) Raise(EventNames::TileInventory, EventArgs4Int(id, added, _currentTileX, _currentTileY));
    if (added < cnt)
        if (LootManager* loot = Loot()) loot->AddLoot(_currentTileX, _currentTileY, id, cnt - added);
}

// ---- equipment and inventory hooks ----

void LevelManager::OnEquip(EquipSlot slot, int id) {
    const DataManager* data = Data();
    const EquipmentInfo* e = data ? data->GetData<EquipmentInfo>(id) : nullptr;
    if (e && _player) {
        // The maximum goes up before the HP, because ChangeHP caps at it: a hero at 20 of 20 with
        // +5 gear gets 25 of 25, while the other order would leave him at 20. The effects are HP,
        // defence and attack, in that order.
        _player->SetSourceBy(AttributeType::HP, static_cast<float>(e->effects[0]));
        ChangeHP(e->effects[0]);
        ChangeAtk(e->effects[2]);
        ChangeDef(e->effects[1]);
    }
    Raise(EventNames::Equipped, EventArgs2Int(static_cast<int>(slot), id));
}

void LevelManager::OnUnequip(EquipSlot slot, int id) {
    const DataManager* data = Data();
    const EquipmentInfo* e = data ? data->GetData<EquipmentInfo>(id) : nullptr;
    if (e && _player) {
        _player->SetSourceBy(AttributeType::HP, static_cast<float>(-e->effects[0]));
        // Taking gear off never kills: the hero keeps at least 1 HP when he had it.
        const int hp = (*_player)[AttributeType::HP];
        // With 3 HP and gear worth 5, the smaller of 5 and 2 is taken and 1 HP is left. With 30 of
        // 30 he loses the full 5 and ends at the lowered maximum of 25. The outer max keeps the
        // loss from turning into healing.
        ChangeHP(-std::max(0, std::min(e->effects[0], hp - 1)));
        ChangeAtk(-e->effects[2]);
        ChangeDef(-e->effects[1]);
    }
    Raise(EventNames::Unequipped, EventArgs2Int(static_cast<int>(slot), id));
}

void LevelManager::OnDurability(EquipSlot slot, int delta, int durability) {
    Raise(EventNames::Durability, EventArgs3Int(static_cast<int>(slot), delta, durability));
}

// One slot pays the whole cost of a battle. The search starts at a random slot and wraps around,
// so a start at 3 tries 3, 0, 1, 2 and stops at the first slot whose durability is not negative;
// if there is none, nothing wears.
void LevelManager::CostDurabilityByBattle(int cost) {
    if (!_equipment) return;
    const int s = eng::Random::Range(0, 4);
    for (int i = 0; i < 4; ++i) {
        const auto slot = static_cast<EquipSlot>((s + i) % 4);
        if (_equipment->GetDuraiblity(slot) >= 0) {
            _equipment->ChangeDuability(slot, -cost);
            return;
        }
    }
}

void LevelManager::OnAddItem(int slot, int id, int delta, int count) {
    // The event puts the count before the delta, the reverse of the handler's parameters; the same
    // holds for RemoveItem.
    Raise(EventNames::AddItem, EventArgs4Int(slot, id, count, delta));
}

void LevelManager::OnRemoveItem(int slot, int id, int delta, int count) {
    Raise(EventNames::RemoveItem, EventArgs4Int(slot, id, count, delta));
}

void LevelManager::OnQuestItemAdded(int, int id, int delta, int) {
    // The last argument tells gain from loss: items that leave the inventory are reported with
    // false.
    if (_questManager) _questManager->SetCount(TasksType::ItemTask, id, delta, true);
}

void LevelManager::OnQuestItemRemoved(int, int id, int delta, int) {
    if (_questManager) _questManager->SetCount(TasksType::ItemTask, id, delta, false);
}

bool LevelManager::OnTasksMonsterCount(const EventArgs& args) {
    if (_questManager) _questManager->SetCount(TasksType::MonsterTask, args.Int(0), 1, true);
    return false;
}

// ---- level buffs ----

bool LevelManager::AddLevelBuff(int levelBuffId, bool sleep) {
    const DataManager* data = Data();
    const LevelBuffInfo* info = data ? data->GetData<LevelBuffInfo>(levelBuffId) : nullptr;
    if (!info) {
        Log::Error("can not add level buff {0}: it has no record", levelBuffId);
        return false;
    }
    // Buffs of one type do not pile up. A held buff of lower priority makes way for the new one;
    // otherwise the held one stays and gains the new record's stack, up to its own: 8 left of 10
    // plus 5 gives 10.
    for (int i = static_cast<int>(_levelBuffs.size()) - 1; i >= 0; --i) {
        LevelBuff& b = *_levelBuffs[static_cast<std::size_t>(i)];
        if (b.Info().type != info->type) continue;
        if (b.Info().priority < info->priority) {
            RemoveLevelBuffAt(i);
            break;
        }
        b.SetCost(std::min(b.Info().stack, b.Cost() + info->stack));
        Raise(EventNames::AddLevelBuff, EventArgs2Int(info->id, b.Cost()));
        return true;
    }
    auto buff = std::make_unique<LevelBuff>(*info);
    if (!buff->IsValid()) {
        Log::Error("can not add level buff {0}: {1}", info->key, buff->Fault());
        return false;
    }
    // The reference stays good after the move, because moving the pointer does not move the buff
    // it owns.
    LevelBuff& added = *buff;
    _levelBuffs.push_back(std::move(buff));
    // Active follows the insertion, so the buff is already found in the list by whatever its
    // activation sets off. A sleeping buff lets one card pass before it acts.
    added.Active(sleep);
    Raise(EventNames::AddLevelBuff, EventArgs2Int(info->id, added.Cost()));
    return true;
}

bool LevelManager::RemoveLevelBuff(int levelBuffId) {
    for (std::size_t i = 0; i < _levelBuffs.size(); ++i)
        if (_levelBuffs[i]->Id() == levelBuffId) {
            RemoveLevelBuffAt(static_cast<int>(i));
            return true;
        }
    return false;
}

bool LevelManager::RemoveLevelBuffOfGroup(const std::string& type) {
    bool removed = false;
    for (int i = static_cast<int>(_levelBuffs.size()) - 1; i >= 0; --i) {
        // Handlers of a removal may take out further buffs, leaving the index past the end. In a
        // list of 4, removing the last together with one more leaves 2, and index 2 must be
        // skipped.
        if (i >= static_cast<int>(_levelBuffs.size())) continue;
        if (_levelBuffs[static_cast<std::size_t>(i)]->Info().type != type) continue;
        RemoveLevelBuffAt(i);
        removed = true;
    }
    return removed;
}

void LevelManager::RemoveLevelBuffAt(int idx) {
    if (idx < 0 || idx >= static_cast<int>(_levelBuffs.size())) return;
    // The buff is remembered by pointer because its index may no longer fit after the event.
    LevelBuff* buff = _levelBuffs[static_cast<std::size_t>(idx)].get();
    buff->Deactive();
    // Raised after the actions are dropped but before the buff is erased, so its id and remaining
    // count can still be read.
    Raise(EventNames::RemoveLevelBuff, EventArgs2Int(buff->Id(), buff->Cost()));
    // Found again, since handlers of the event may have changed the list.
    auto it = std::find_if(_levelBuffs.begin(), _levelBuffs.end(), [buff](const auto& b) { return b.get() == buff; });
    if (it != _levelBuffs.end()) _levelBuffs.erase(it);
}

void LevelManager::RunLevelBuffs(int x, int y) {
    // Goes backwards so that erasing at i does not shift buffs still to be visited, and a buff
    // appended by an action lands behind the index and is normally left for the next card.
    for (int i = static_cast<int>(_levelBuffs.size()) - 1; i >= 0; --i) {
        if (i >= static_cast<int>(_levelBuffs.size())) continue;
        LevelBuff* b = _levelBuffs[static_cast<std::size_t>(i)].get();
        b->Run(x, y);
        // The events of an action reach handlers that may change the list: find the buff again.
        if (i >= static_cast<int>(_levelBuffs.size()) || _levelBuffs[static_cast<std::size_t>(i)].get() != b) continue;
        // The card on which a buff is still asleep costs it nothing. A sleeping buff of 3 only
        // loses the mark on the first card, then counts 2, 1, 0 and is removed after the fourth.
        if (b->JustActived()) b->ClearJustActived();
        else b->AddCost(-1);
        if (b->Cost() <= 0) RemoveLevelBuffAt(i);
    }
}

// ---- ending a run ----

bool LevelManager::OnExitLevel(const EventArgs&) {
    // Only a run in progress has a result to hand over; a second exit must not pay it out again.
    if (!_player) return false;
    if (_enterDungeonCounter % 3 == 0) DungeonServices::PlayInterstitialAd();
    _enterDungeonCounter += 1;
    const int kills = _battleSide.readKillCount ? _battleSide.readKillCount() : 0;
    // Kills and tiles are read before the floor and the run are released below.
    MapManager* map = Map();
    const int tiles = map ? map->ReadExploredTile() : 0;
    if (PlayerManager* players = Players()) {
        if (_questManager) {
            // A task run pays out coins and shards only; floors, kills and tiles are handed over
            // as zeros, and no run statistics are sent.
            players->GetLevelResult(_coin, _shardLoots, 0, 0, 0);
        } else {
            // The suit is read first: applying the result takes it off.
            const int suitLevel = players->SuitLevel();
            players->GetLevelResult(_coin, _shardLoots, _curLevel, kills, tiles);
            int attributes = 0;
            for (int v : _playerAttributes) attributes += v;
            for (int v : _skillAttributes) attributes += v;
            auto value = [](const char* name, int v) { return StrStrPair(name, std::to_string(v)); };
            DungeonServices::SendEvent("prog_run_detail", {value("attributes", attributes),
                                                           value("start_level", _startLevel + 1),
                                                           value("end_level", _curLevel + 1),
                                                           value("rooms", tiles),
                                                           value("kills", kills),
                                                           value("coins", _coin),
                                                           value("comp_tool_level", suitLevel)});
        }
    }
    DropLevelAsset();
    // The run is gone before home is entered, so handlers of that event find no hero, and a
    // further ExitLevel stops at the check above.
    ReleaseRun();
    Raise(EventNames::EnterHome, EventArgs1Int(0));
    return false;
}

void LevelManager::AbandonRun() {
    // Blocks taps on a floor that may be missing or on its way out; the next NextFloor lifts it.
    _tileProtection += 1;
    DungeonServices::NoticeRunFailed();
    // Leaves by the ordinary exit, so the coins and shards collected so far are still paid out.
    Raise(EventNames::ExitLevel);
}

void LevelManager::ReleaseRun() {
    // A floor change still waiting belongs to the run that ends here.
    _floorChange.Stop();
    // Clearing the hero is what marks the run as over for the checks throughout this class. Coins,
    // light and _levelInfo keep their values until InitLevel sets them again.
    _player.reset();
    _playerAttributes = {};
    _skillAttributes = {};
    _inventory.reset();
    _equipment.reset();
    _battleUnit.reset();
    _questManager.reset();
    _shardLoots.clear();
    // Buffs are dropped without Deactive or removal events: the hero they would act on is already
    // gone.
    _levelBuffs.clear();
    _currentCardId = -1;
    _conditionInfo.reset();
    _currentTileX = _currentTileY = -1;
    _currentInventorySlot = -1;
    _inventorySlotToUse = -1;
    // Dialogs still open belong to the run that ends here: their answers must find nothing to resolve.
    _runToken.reset();
}

// ---- cards ----

bool LevelManager::OnClickCard(const EventArgs& args) {
    // A dead hero taps nothing: the result is on its way.
    if (_player && !_player->IsAlive()) return true;
    // With no item waiting, a tap is taken here only while a floor change blocks the cards;
    // otherwise it is left to the other listeners.
    if (_inventorySlotToUse < 0) return _tileProtection > 0;
    const int slot = _inventorySlotToUse;
    // An item still waiting for its target when the floor changes is put back, not used on the old floor.
    if (args.Int(2) != 0 && _inventory && _tileProtection == 0) {
        // The target lives on the stack, so it is valid only for the duration of the use.
        const EventArgs3Int target(args.Int(0), args.Int(1), args.Int(2));
        _inventory->UseItemAtIdx(slot, &target);
    }
    // Target selection ends whether or not the item was used, and the tap is taken either way, so
    // it does not also open the card.
    Raise(EventNames::CancelSelectTarget);
    _inventorySlotToUse = -1;
    _currentInventorySlot = -1;
    return true;
}

bool LevelManager::OnCardFlipped(const EventArgs& args) {
    const DataManager* data = Data();
    const CardInfo* card = data ? data->GetData<CardInfo>(args.Int(0)) : nullptr;
    if (!card) return false;
    // No condition has been checked at a flip, so the actions get no condition result.
    for (const EventInfo& entry : card->flipActions) GameAction::Instance().RunAction(entry.name, entry.args.get(), nullptr);
    return false;
}

bool LevelManager::OnCardExplored(const EventArgs& args) {
    const int id = args.Int(0), x = args.Int(1), y = args.Int(2);
    // Set before the card is resolved: item gains, loot and buffs take the cell from here.
    _currentTileX = x;
    _currentTileY = y;
    // The card counts for an event quest as soon as it is consumed, which for a card with a dialog
    // is before the player has answered. A card that is not consumed gets its tile set back to
    // unexplored.
    if (GoCardBehaviour(id)) {
        if (_questManager) _questManager->SetCount(TasksType::EventTask, id, 1, true);
        return false;
    }
    if (MapManager* map = Map()) map->SetUnExplore(x, y);
    return true;
}

// Returns whether the card is used up, not whether its condition held. The condition is checked
// once, here; dialogs only delay the result and do not change it.
bool LevelManager::GoCardBehaviour(int id) {
    const DataManager* data = Data();
    const CardInfo* card = data ? data->GetData<CardInfo>(id) : nullptr;
    if (!card) {
        Log::Error("can not resolve card {0}: it has no record", id);
        // Reported as consumed, so a card without a record does not leave a tile that can be
        // explored over and over.
        return true;
    }
    _currentCardId = id;
    _conditionInfo.reset();
    const bool succ = GameAction::Instance().RunCondition(card->cond.name, card->cond.args.get(), _conditionInfo);
    // Only a failed condition on a card marked condRemain leaves the card in place; a success, or
    // a failure without the mark, uses it up.
    const bool consumed = succ || !card->condRemain;
    if (card->dialog.empty()) {
        ExecuteResult(*card, succ, consumed);
        return consumed;
    }

    // The answer may come on a later frame: it brings back the card's own cell and condition result, and
    // does nothing once the run is over.
    const std::weak_ptr<int> run = _runToken;
    const EventArgsPtr info = _conditionInfo;
    const int x = _currentTileX, y = _currentTileY;
    auto resolve = [this, run, succ, consumed, info, id, x, y] {
        const DataManager* tables = Data();
        // The record is looked up again by id instead of keeping a pointer to it until the answer
        // comes.
        const CardInfo* again = tables ? tables->GetData<CardInfo>(id) : nullptr;
        if (run.expired() || !again) return;
        _currentCardId = id;
        _conditionInfo = info;
        _currentTileX = x;
        _currentTileY = y;
        ExecuteResult(*again, succ, consumed);
    };
    // The icon is loaded only when there is a dialog to show it.
    eng::AssetPtr icon = DungeonServices::HasEventDialog() ? AssetBundleLoader::GetEventIcon(card->model) : nullptr;
    DungeonServices::EventDialogRequest first{card->dialog, OutputDescription(card->cond.name, card->dialogDesc, info.get()),
                                              icon, succ, nullptr};
    const std::string next = succ ? card->succDialog : card->failDialog;
    const std::string nextDesc = succ ? card->succDialogDesc : card->failDialogDesc;
    first.answer = [run, succ, icon, next, nextDesc, resolve](int answer) {
        // An answer of 0 or less closes the dialog without running the card's result. Above 0, the
        // follow-up for success or failure opens if there is one, and closing that resolves the
        // card whatever its answer.
        if (answer <= 0 || run.expired()) return;
        if (next.empty()) {
            resolve();
            return;
        }
        DungeonServices::OpenEventDialog({next, DungeonServices::Text(nextDesc), icon, succ, [resolve](int) { resolve(); }});
    };
    DungeonServices::OpenEventDialog(std::move(first));
    return consumed;
}

void LevelManager::ExecuteResult(const CardInfo& card, bool succ, bool entered) {
    for (const CardInfo::CardAction& entry : succ ? card.succActions : card.failActions) {
        // Each action sees the condition's result, and its own result fills the dialog that
        // belongs to it.
        EventArgsPtr result = GameAction::Instance().RunAction(entry.action.name, entry.action.args.get(), _conditionInfo.get());
        if (!entry.dialog.empty()) DungeonServices::OpenActionDialog(entry.dialog, entry.content, result);
    }
    // A card that stays where it is was not entered: its failure actions tell why, but it costs nothing.
    if (entered && !card.noCost && _player) {
        // Buffs run before the light is taken, so a buff that starts because this card used the
        // last light does not act on this card. The hero is checked above because an action may
        // have ended the run.
        RunLevelBuffs(_currentTileX, _currentTileY);
        Raise(EventNames::UpdateLevelBuff);
        ChangeLight(-1);
    }
    _currentCardId = -1;
}

std::string LevelManager::OutputDescription(const std::string& condName, const std::string& content,
                                            const EventArgs* info) const {
    const std::string text = DungeonServices::Text(content);
    // Without a condition result there is nothing to fill in, and the translated text is returned
    // as it is.
    if (!info) return text;
    auto it = _conditionDescriptionOutput.find(condName);
    return it == _conditionDescriptionOutput.end() ? text : it->second(text, *info);
}

// ---- items ----

bool LevelManager::OnUseItem(const EventArgs& args) {
    const int slot = args.Int(0);
    const auto cell = _inventory ? (*_inventory)[slot] : std::nullopt;
    if (!cell || cell->Empty()) return false;
    // Nothing is used while the floor changes (a map scrap would be spent for a change refused) or
    // after the hero died.
    if (IsFloorChangePending() || !_player || !_player->IsAlive()) return false;
    const DataManager* data = Data();
    const InventoryItemInfo* item = data ? data->GetData<InventoryItemInfo>(cell->id) : nullptr;
    // Set before the use so that an item's actions can tell which slot they came from. For an item
    // that needs a target it stays set until OnClickCard finishes or cancels the selection.
    _currentInventorySlot = slot;
    if (item && item->requireTarget) {
        _inventorySlotToUse = slot;
        Raise(EventNames::SelectTarget);
        return false;
    }
    // Items without a target are used with empty arguments rather than with none at all.
    const EventArgs none;
    _inventory->UseItemAtIdx(slot, &none);
    _currentInventorySlot = -1;
    return false;
}

bool LevelManager::OnDropItem(const EventArgs& args) {
    if (_inventory) _inventory->DropItemAtIdx(args.Int(0));
    return false;
}

bool LevelManager::OnCraft(const EventArgs& args) {
    Craft(args.Int(0));
    return false;
}

// Makes one product, and checks everything first so that a refusal leaves the inventory as it was.
bool LevelManager::Craft(int recipeId) {
    const DataManager* data = Data();
    const RecipeInfo* recipe = data ? data->GetData<RecipeInfo>(recipeId) : nullptr;
    PlayerManager* players = Players();
    if (!recipe || !_inventory || !players || !players->Account()) return false;
    if (recipe->products.empty()) {
        Log::Error("can not craft recipe {0}: it has no product", recipe->key);
        return false;
    }
    // Upgrades that carry other recipes along may pass the last authored level: the last product stays.
    const int level = std::min(players->Account()->RecipeLevel(recipe->key), static_cast<int>(recipe->products.size()) - 1);
    for (const IntIntPair& r : recipe->recipe)
        if (_inventory->CheckItem(r.key) < r.val) return false;
    // The reagents are not spent for a product that would have no cell to go to.
    if (!_inventory->CraftSpaceAvilable(recipeId, level)) return false;
    // Taking the reagents and adding the product both go through the inventory's hooks, so AddItem
    // and RemoveItem events and an item quest see crafting like any other change.
    for (const IntIntPair& r : recipe->recipe) _inventory->GetItem(r.key, r.val);
    const int product = recipe->products[static_cast<std::size_t>(level)];
    _inventory->AddItem(product, 1);
    const InventoryItemInfo* item = data->GetData<InventoryItemInfo>(product);
    DungeonServices::SendEvent("prog_craft_item", {StrStrPair("", item ? item->key : std::to_string(product))});
    return true;
}

}  // namespace cq
