/*
 * Binds rule names to handlers that change the current run through its LevelManager. Register
 * wraps most handlers in a guard for parameters and player, so the handlers themselves may
 * dereference both. A condition leaves a record that the level can keep, and an action may get
 * such a record back as its info. A typical action draws or looks up a value, applies it to the
 * level, raises events for the display and answers a record of what it did. The wrappers hold a
 * pointer to this object, so Unregister has to run before it is destroyed.
 */
#include "game/dungeon/LevelActions.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/core/Random.h"
#include "game/character/Character.h"
#include "game/character/Equipment.h"
#include "game/character/Inventory.h"
#include "game/data/DataManager.h"
#include "game/dungeon/DungeonServices.h"
#include "game/dungeon/LevelManager.h"
#include "game/dungeon/LootManager.h"
#include "game/frame/EventNames.h"
#include "game/frame/GameConstant.h"
#include "game/frame/GameEventDispatcher.h"
#include "game/frame/GameManager.h"
#include "game/frame/Log.h"
#include "game/home/PlayerManager.h"
#include "game/rules/GameAction.h"

namespace cq {

namespace {

constexpr std::string_view kRandom = "random";
constexpr std::string_view kHaveItem = "HaveItem";
constexpr std::string_view kTaskResultPanel = "taskresult";

void Raise(std::string_view name, const EventArgs& args) {
    // Without a dispatcher the event is dropped, and the rule's effect on the run still stands.
    if (auto* bus = GameEventDispatcher::Instance()) bus->Call(name, args);
}
void Raise(std::string_view name) {
    if (auto* bus = GameEventDispatcher::Instance()) bus->Call(name);
}

const DataManager* Data() { return DataManager::Instance(); }

template <typename T>
int IdOf(const std::string& key) {
    const DataManager* data = Data();
    // Without a data manager the answer is -1, which callers handle as they do a key with no
    // record.
    return data ? data->GetId<T>(key) : -1;
}

// The record holds the size in both signs, so 5 and -5 both give (5, -5) and the direction of the
// change cannot be read from it.
EventArgsPtr Both(int d) { return std::make_shared<EventArgs2Int>(std::abs(d), -std::abs(d)); }
EventArgsPtr Empty() { return std::make_shared<EventArgs>(); }

// The condition names, the attribute each check reads.
struct CheckName {
    const char* name;
    // Tells which enum the index belongs to: PlayerSkill when true, PlayerAttr when false. The two
    // number their entries separately, so an index means nothing without this flag.
    bool skill;
    int index;
};
constexpr CheckName kChecks[] = {
    {"StrCheck", false, static_cast<int>(PlayerAttr::Strength)},
    {"EndCheck", false, static_cast<int>(PlayerAttr::Endurance)},
    {"AgileCheck", false, static_cast<int>(PlayerAttr::Agile)},
    {"LuckCheck", false, static_cast<int>(PlayerAttr::Luck)},
    {"AlchemyCheck", true, static_cast<int>(PlayerSkill::Alchemy)},
    {"BlacksmithCheck", true, static_cast<int>(PlayerSkill::Blacksmith)},
    {"SurvivalCheck", true, static_cast<int>(PlayerSkill::Survival)},
};

// Unregister walks this list, so it has to hold each action name that Register binds. A name left
// out would stay in the rules engine with a callback into a destroyed object.
constexpr const char* kActionNames[] = {
    "CoinChange", "LightChange", "HealthChange", "DefChange", "DefInc", "AtkInc", "HpInc", "AddShard",
    "RemoveItem", "RemoveItemGroup", "Equip", "GetItem", "GetItemFromGroup", "LootFromGroup", "ToNextFloor",
    "Transport", "AdventureBuff", "CombatBuff", "RemoveAdventureBuff", "RemoveCombatBuff", "AttackTarget",
    "FinishQuest", "PlayAd", "RateApp"};

}  // namespace

void LevelActions::Register() {
    GameAction& rules = GameAction::Instance();
    // Rules that touch the run do nothing outside one; a rule whose parameters could not be read (the
    // table reader reported it) does nothing either.
    auto cond = [this, &rules](const char* name, std::function<bool(const EventArgs&, EventArgsPtr&)> f) {
        rules.RegisterCondition(name, [this, f = std::move(f)](const EventArgs* args, EventArgsPtr& result) {
            // Clears what an earlier condition left, so a check that stops early cannot pass off
            // an old record as its own.
            result.reset();
            // The handler runs only when parameters and player both exist. Otherwise the condition
            // fails with no record.
            return args && _level._player && f(*args, result);
        });
    };
    auto act = [this, &rules](const char* name, std::function<EventArgsPtr(const EventArgs&, const EventArgs*)> f) {
        rules.RegisterAction(name, [this, f = std::move(f)](const EventArgs* args, const EventArgs* info) -> EventArgsPtr {
            // The same guard for actions; a null record tells the caller that nothing was done.
            if (!args || !_level._player) return nullptr;
            return f(*args, info);
        });
    };
    using A = const EventArgs&;
    using I = const EventArgs*;

    cond("HaveItem", [this](A a, EventArgsPtr& r) { return HaveItem(a, r); });
    // The lambda copies its table entry, so one body serves all the checks and each keeps its own
    // name and index.
    for (const CheckName& c : kChecks)
        cond(c.name, [this, c](A a, EventArgsPtr& r) {
            const int v = c.skill ? _level.GetSkillAttribute(static_cast<PlayerSkill>(c.index))
                                  : _level.GetPlayerAttribute(static_cast<PlayerAttr>(c.index));
            return AttributeCheck(c.name, v, a, r);
        });
    // The advertisement service is the game's, not the run's.
    rules.RegisterCondition("CheckAd", [this](const EventArgs*, EventArgsPtr& r) { return CheckAd(r); });

    act("CoinChange", [this](A a, I) { return CoinChange(a); });
    act("LightChange", [this](A a, I) { return LightChange(a); });
    act("HealthChange", [this](A a, I) { return HealthChange(a); });
    act("DefChange", [this](A a, I) { return DefChange(a); });
    // DefInc is a second name for DefChange, so a change to that handler affects both rules.
    act("DefInc", [this](A a, I) { return DefChange(a); });
    act("AtkInc", [this](A a, I) { return AtkInc(a); });
    act("HpInc", [this](A a, I) { return HpInc(a); });
    act("AddShard", [this](A a, I) { return AddShard(a); });
    act("RemoveItem", [this](A a, I i) { return RemoveItem(a, i); });
    act("RemoveItemGroup", [this](A a, I) { return RemoveItemGroup(a); });
    act("Equip", [this](A a, I) { return Equip(a); });
    act("GetItem", [this](A a, I) { return GetItem(a); });
    act("GetItemFromGroup", [this](A a, I) { return GetItemFromGroup(a); });
    // LootFromGroup shares the handler of GetItemFromGroup: its items go to the inventory first
    // and become loot only when they do not fit.
    act("LootFromGroup", [this](A a, I) { return GetItemFromGroup(a); });
    act("ToNextFloor", [this](A a, I) { return ToNextFloor(a); });
    act("Transport", [this](A a, I) { return Transport(a); });
    act("AdventureBuff", [this](A a, I) { return AdventureBuff(a); });
    act("CombatBuff", [this](A a, I) { return CombatBuff(a); });
    act("RemoveAdventureBuff", [this](A a, I) { return RemoveAdventureBuff(a); });
    act("RemoveCombatBuff", [this](A a, I) { return RemoveCombatBuff(a); });
    act("AttackTarget", [this](A a, I i) { return AttackTarget(a, i); });
    act("FinishQuest", [this](A, I) { return FinishQuest(); });
    // Registered without the guard, like CheckAd, so it needs neither parameters nor a player.
    rules.RegisterAction("PlayAd", [this](const EventArgs*, const EventArgs*) { return PlayAd(); });
    // The game manager's rate-the-app rules: it sits below the rules engine, so they are registered here.
    rules.RegisterCondition("CheckRateApp", [](const EventArgs*, EventArgsPtr& r) {
        const GameManager* game = GameManager::Instance();
        // The comma expression clears the record and then yields false, so without a game manager
        // the condition fails with nothing left in r.
        return game ? game->CheckRateApp(r) : (r = nullptr, false);
    });
    rules.RegisterAction("RateApp", [](const EventArgs*, const EventArgs*) {
        GameManager* game = GameManager::Instance();
        return game ? game->RateApp() : EventArgsPtr();
    });
}

void LevelActions::Unregister() {
    GameAction& rules = GameAction::Instance();
    rules.UnregisterCondition("HaveItem");
    for (const CheckName& c : kChecks) rules.UnregisterCondition(c.name);
    rules.UnregisterCondition("CheckAd");
    rules.UnregisterCondition("CheckRateApp");
    // Covers the unguarded PlayAd and RateApp as well, because they stand in the same name list.
    for (const char* name : kActionNames) rules.UnregisterAction(name);
}

// ---- helpers ----

int LevelActions::Amount(const EventArgs& args) {
    const int a = args.Int(0), b = args.Int(1);
    // Range leaves out its upper bound, hence the + 1. Parameters 5 and 2 become Range(2, 6),
    // which draws 2, 3, 4 or 5; two equal bounds give that number.
    return eng::Random::Range(std::min(a, b), std::max(a, b) + 1);
}

void LevelActions::Notice(int imageIndex, int value) const {
    // A slot of 0 or more means an item is being used. The event then carries -1 and the slot
    // where it would otherwise carry the cell's x and y, so listeners tell the two apart by the
    // -1.
    if (_level._currentInventorySlot >= 0)
        Raise(EventNames::TileNumberText, EventArgs4Int(imageIndex, value, -1, _level._currentInventorySlot));
    else
        Raise(EventNames::TileNumberText, EventArgs4Int(imageIndex, value, _level._currentTileX, _level._currentTileY));
}

void LevelActions::LeaveLoot(int id, int count) const {
    GameManager* gm = GameManager::Instance();
    if (LootManager* loot = gm ? gm->LootManager() : nullptr)
        loot->AddLoot(_level._currentTileX, _level._currentTileY, id, count);
}

void LevelActions::TileInventory(int id, int count) const {
    // The count is signed: callers pass a positive number for items gained and a negative one for
    // items taken away.
    Raise(EventNames::TileInventory, EventArgs4Int(id, count, _level._currentTileX, _level._currentTileY));
}

bool LevelActions::FromHaveItem(const EventArgs* info) const {
    // Only the record a card's HaveItem condition left names an item: other conditions' results and an
    // item's use record do not.
    if (!info || info != _level._conditionInfo.get()) return false;
    const DataManager* data = Data();
    const CardInfo* card = data ? data->GetData<CardInfo>(_level._currentCardId) : nullptr;
    // Attribute checks leave a one-integer record too. Without this test a chance of 60 percent
    // would be read as the item with id 60.
    return card && card->cond.name == kHaveItem;
}

// ---- conditions ----

bool LevelActions::HaveItem(const EventArgs& args, EventArgsPtr& result) {
    const DataManager* data = Data();
    // "random" draws from the item data and not from what the player holds, so the condition can
    // fail simply because the drawn item is not in the inventory.
    const int id = args.Str(0) == kRandom ? (data ? data->GetRandomItem() : -1) : IdOf<InventoryItemInfo>(args.Str(0));
    // Written before the test, so the record names the item looked for even when the condition
    // fails. The id is negative when none was found.
    result = std::make_shared<EventArgs1Int>(id);
    return id >= 0 && _level._inventory && _level._inventory->CheckItem(id) > 0;
}

bool LevelActions::AttributeCheck(std::string_view name, int value, const EventArgs& args, EventArgsPtr& result) {
    const int r = args.Int(0);
    // The reference is a divisor and the size of the draw, so 0 or less is refused before either
    // use. The result then stays as the caller passed it, which through Register means empty.
    if (r <= 0) {
        Log::Error("{0} needs a reference above 0, not {1}", name, r);
        return false;
    }
    // Value 30 against reference 50 gives 30 * 100 / 50 = 60. Value 80 would give 160 and is
    // capped at 100. Integer division drops fractions, so 1 against 3 reads 33.
    result = std::make_shared<EventArgs1Int>(std::min(100, value * 100 / r));
    const int d = eng::Random::Range(0, r);
    // For 30 against 50 the draw is 0 to 49 and passes on 0 to 29, which is 30 of 50 cases and
    // agrees with the 60 percent reported. A value at or above the reference cannot fail, and 0
    // cannot pass.
    return value >= d + 1;
}

bool LevelActions::CheckAd(EventArgsPtr& result) {
    // The empty record is left on success and failure alike; only the returned bool tells whether
    // an advertisement is ready.
    result = Empty();
    return DungeonServices::CanShowVideoAd();
}

// ---- run currencies and attributes ----

EventArgsPtr LevelActions::CoinChange(const EventArgs& args) {
    // Drawn once and kept, because the level, the floating number, the event and the record must
    // all speak of the same amount. Drawing again for one of them would make them disagree.
    const int d = Amount(args);
    _level.ChangeCoin(d, true);
    Notice(GameConstant::CoinImageIndex, d);
    Raise(EventNames::Skill_ChangeCoin, EventArgs3Int(d, _level._currentTileX, _level._currentTileY));
    return Both(d);
}

EventArgsPtr LevelActions::LightChange(const EventArgs& args) {
    const int d = Amount(args);
    _level.ChangeLight(d);
    Notice(GameConstant::LightImageIndex, d);
    return Both(d);
}

EventArgsPtr LevelActions::HealthChange(const EventArgs& args) {
    const int d = Amount(args);
    _level.ChangeHP(d);
    Notice(GameConstant::HpImageIndex, d);
    // Sent after ChangeHP, so listeners hear of the change once it has been applied. It carries
    // the drawn amount, not the HP that results.
    Raise(EventNames::Skill_ChangeHp, EventArgs3Int(d, _level._currentTileX, _level._currentTileY));
    return Both(d);
}

EventArgsPtr LevelActions::DefChange(const EventArgs& args) {
    const int d = Amount(args);
    _level.ChangeDef(d);
    Notice(GameConstant::DefImageIndex, d);
    return Both(d);
}

EventArgsPtr LevelActions::AtkInc(const EventArgs& args) {
    const int d = Amount(args);
    _level.ChangeAtk(d);
    Notice(GameConstant::AtkImageIndex, d);
    return Both(d);
}

EventArgsPtr LevelActions::HpInc(const EventArgs& args) {
    const int d = Amount(args);
    // Relies on the player test in Register's wrapper; a direct caller has to make sure that a
    // player exists.
    Character& hero = *_level._player;
    // Source is the maximum and the plain value the current HP. Both move by the same amount, so
    // 20 of 30 with a draw of 5 becomes 25 of 35.
    hero.SetSourceBy(AttributeType::HP, static_cast<float>(d));
    hero.SetValueBy(AttributeType::HP, static_cast<float>(d));
    // A negative draw lowers current HP too and must not kill the hero: a value that ends at -2 is
    // put back to 1. This comes before the event so that listeners get the corrected number.
    if (hero[AttributeType::HP] < 1) hero.Set(AttributeType::HP, 1);
    Raise(EventNames::HPMaxChanged, EventArgs3Int(d, hero[AttributeType::HP], hero.Source(AttributeType::HP)));
    Notice(GameConstant::HpImageIndex, d);
    return Both(d);
}

EventArgsPtr LevelActions::AddShard(const EventArgs& args) {
    const int id = IdOf<ShardInfo>(args.Str(0));
    if (id < 0) {
        Log::Error("AddShard: shard {0} has no record", args.Str(0));
        return nullptr;
    }
    _level.GetShard(id, args.Int(0));
    // Records the shard's id and the count asked for.
    return std::make_shared<EventArgs2Int>(id, args.Int(0));
}

// ---- items ----

EventArgsPtr LevelActions::RemoveItem(const EventArgs& args, const EventArgs* info) {
    cq::Inventory* inventory = _level._inventory.get();
    if (!inventory) return nullptr;
    const int n = args.Int(0);
    std::vector<int> removed;
    int id = -1;
    // The item found by the card's condition comes first, because a random HaveItem has already
    // settled which item the card is about. The parameter's name is then ignored, though its count
    // still applies.
    if (FromHaveItem(info)) {
        id = info->Int(0);
    } else if (args.Str(0) == kRandom) {
        // Taken one at a time, since each draw may hit a different item and needs its own event. A
        // negative answer ends the loop early, so the record can hold fewer than n ids.
        for (int i = 0; i < n; ++i) {
            const int taken = inventory->RandomRemoveItem(1);
            if (taken < 0) break;
            TileInventory(taken, -1);
            removed.push_back(taken);
        }
        return std::make_shared<EventArgsIntArray>(std::move(removed));
    } else {
        id = IdOf<InventoryItemInfo>(args.Str(0));
        if (id < 0) {
            Log::Error("RemoveItem: item {0} has no record", args.Str(0));
            return nullptr;
        }
    }
    // The inventory's GetItem takes items out and answers how many it took. Asked for 3 with 2
    // taken, k is 2: the event carries -2 and the record lists the id twice.
    const int k = inventory->GetItem(id, n);
    TileInventory(id, -k);
    // The floor of 0 keeps a negative answer from turning into a huge unsigned length.
    removed.assign(static_cast<std::size_t>(std::max(0, k)), id);
    return std::make_shared<EventArgsIntArray>(std::move(removed));
}

EventArgsPtr LevelActions::RemoveItemGroup(const EventArgs& args) {
    const DataManager* data = Data();
    const ItemGroupInfo* group = data ? data->GetData<ItemGroupInfo>(IdOf<ItemGroupInfo>(args.Str(0))) : nullptr;
    if (!group) {
        Log::Error("RemoveItemGroup: item group {0} has no record", args.Str(0));
        return nullptr;
    }
    if (_level._inventory)
        for (int id : group->group.Pool()) _level._inventory->GetItem(id, 1);
    return Empty();
}

EventArgsPtr LevelActions::Equip(const EventArgs& args) {
    const int id = IdOf<EquipmentInfo>(args.Str(0));
    // Only a successful change puts the id in the record. An unknown name or a refused item gives
    // an empty record, not a null one.
    if (id >= 0 && _level._equipment && _level._equipment->Equip(id)) return std::make_shared<EventArgs1Int>(id);
    return Empty();
}

EventArgsPtr LevelActions::GetItem(const EventArgs& args) {
    cq::Inventory* inventory = _level._inventory.get();
    const DataManager* data = Data();
    if (!inventory || !data) return nullptr;
    const int n = args.Int(0);
    std::vector<int> added;
    if (args.Str(0) == kRandom) {
        for (int i = 0; i < n; ++i) {
            const int id = data->GetRandomItem();
            // An item that does not fit is left on the cell and skipped in the record, which lists
            // only what entered the inventory.
            if (inventory->AddItem(id, 1) == 0) {
                LeaveLoot(id, 1);
                continue;
            }
            TileInventory(id, 1);
            added.push_back(id);
        }
        return std::make_shared<EventArgsIntArray>(std::move(added));
    }
    const int id = data->GetId<InventoryItemInfo>(args.Str(0));
    if (id < 0) {
        Log::Error("GetItem: item {0} has no record", args.Str(0));
        return nullptr;
    }
    // With n = 5 and room for 3, k is 3: the event shows 3, the other 2 become loot and the record
    // lists three ids. With n at 0 or below, nothing is added or left.
    const int k = n > 0 ? inventory->AddItem(id, n) : 0;
    if (k > 0) TileInventory(id, k);
    if (k < n) LeaveLoot(id, n - k);
    added.assign(static_cast<std::size_t>(k), id);
    return std::make_shared<EventArgsIntArray>(std::move(added));
}

EventArgsPtr LevelActions::GetItemFromGroup(const EventArgs& args) {
    cq::Inventory* inventory = _level._inventory.get();
    const DataManager* data = Data();
    const ItemGroupInfo* group = data ? data->GetData<ItemGroupInfo>(IdOf<ItemGroupInfo>(args.Str(0))) : nullptr;
    if (!group) {
        Log::Error("item group {0} has no record", args.Str(0));
        return nullptr;
    }
    // Refused before the loop, because RandomPick needs at least one entry to draw from.
    if (group->group.Length() == 0) {
        Log::Error("item group {0} is empty", args.Str(0));
        return nullptr;
    }
    if (!inventory) return nullptr;
    std::vector<int> drawn;
    for (int i = 0; i < args.Int(0); ++i) {
        const int id = group->group.RandomPick();
        if (inventory->AddItem(id, 1) == 0) LeaveLoot(id, 1);
        else TileInventory(id, 1);
        // Recorded whether the item was stored or left as loot, unlike in GetItem, so the record
        // shows what was drawn and not what the player now holds.
        drawn.push_back(id);
    }
    return std::make_shared<EventArgsIntArray>(std::move(drawn));
}

// ---- floors, checkpoints, buffs, battles, tasks ----

EventArgsPtr LevelActions::ToNextFloor(const EventArgs& args) {
    const int a = args.Int(0), b = args.Int(1);
    // The second bound counts only when it is above the first: 3 with 0 gives 3, while 3 with 6
    // draws 3, 4 or 5. The float parameter is the delay.
    _level.DelayLoadNextFloor(args.Float(0), b > a ? eng::Random::Range(a, b) : a);
    return Empty();
}

EventArgsPtr LevelActions::Transport(const EventArgs& args) {
    GameManager* gm = GameManager::Instance();
    PlayerManager* players = gm ? gm->PlayerManager() : nullptr;
    Account4* account = players ? players->Account() : nullptr;
    if (!account) return nullptr;
    const std::string& key = args.Str(0);
    const StringList& known = account->Checkpoints();
    // A checkpoint already known is not added twice, and the answer is the same empty record as
    // for a new one.
    if (known && std::find(known->begin(), known->end(), key) != known->end()) return Empty();
    // A new list: the stored graph may share the old one with an older version of the account.
    auto list = known ? std::make_shared<std::vector<StoredString>>(*known) : NewStringList();
    list->push_back(key);
    account->SetCheckpoints(std::move(list));
    return Empty();
}

EventArgsPtr LevelActions::AdventureBuff(const EventArgs& args) {
    const int id = IdOf<LevelBuffInfo>(args.Str(0));
    // An unknown name is passed on as -1, and a false answer from the level becomes a null record.
    if (!_level.AddLevelBuff(id, true)) return nullptr;
    return std::make_shared<EventArgs1Int>(id);
}

EventArgsPtr LevelActions::CombatBuff(const EventArgs& args) {
    const int id = IdOf<BattleBuffInfo>(args.Str(0));
    PlayerUnit* hero = _level._battleUnit.get();
    const auto& add = LevelManager::_battleSide.addBattleBuff;
    // Tested before the battle state, so a wrong name in the data is reported even when there is
    // no battle unit to receive the buff.
    if (id < 0) {
        Log::Error("CombatBuff: battle buff {0} has no record", args.Str(0));
        return nullptr;
    }
    // The battle side is reached through a function object that may be unset; without it or a
    // battle unit nothing is applied.
    if (!hero || !add) return nullptr;
    add(*hero, id);
    Raise(EventNames::UpdateBattleBuff);
    return std::make_shared<EventArgs1Int>(id);
}

EventArgsPtr LevelActions::RemoveAdventureBuff(const EventArgs& args) {
    // The parameter names a group of buffs, not a single one. The record repeats that name whether
    // or not anything was removed.
    _level.RemoveLevelBuffOfGroup(args.Str(0));
    return std::make_shared<EventArgs1Str>(args.Str(0));
}

EventArgsPtr LevelActions::RemoveCombatBuff(const EventArgs& args) {
    PlayerUnit* hero = _level._battleUnit.get();
    const auto& remove = LevelManager::_battleSide.removeBattleBuffOfGroup;
    // The update event goes out only when the battle side reports a removal, but the record is
    // returned either way.
    if (hero && remove && remove(*hero, args.Str(0))) Raise(EventNames::UpdateBattleBuff);
    return std::make_shared<EventArgs1Str>(args.Str(0));
}

EventArgsPtr LevelActions::AttackTarget(const EventArgs& args, const EventArgs* info) {
    const auto& attack = LevelManager::_battleSide.attackInCell;
    // Two integers are needed because the cell's x and y are read from info next.
    if (!info || info->IntLen() < 2 || !attack) return nullptr;
    attack(args.Int(0), info->Int(0), info->Int(1));
    return std::make_shared<EventArgs1Int>(args.Int(0));
}

EventArgsPtr LevelActions::FinishQuest() {
    QuestManager* quest = _level._questManager.get();
    if (!quest) return Empty();
    // The task's state is set before the panel is asked for, so a panel that opens at once already
    // finds it.
    quest->SetIsNormal();
    DungeonServices::DisplayUI(std::string(kTaskResultPanel));
    return Empty();
}

EventArgsPtr LevelActions::PlayAd() {
    DungeonServices::PlayVideoAd();
    // Returned without waiting for the advertisement, so the record does not say whether one was
    // shown.
    return Empty();
}

}  // namespace cq
