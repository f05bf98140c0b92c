/*
 * Turns the action entries of a level buff's record into objects and runs them for a cell. The
 * LevelBuff constructor builds them through Create, and Run hands the cell to each, which changes
 * HP, coins or items through the current LevelManager. Deactive drops the actions, so a later Run
 * has no effect.
 */
#include "game/dungeon/LevelBuff.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Random.h"
#include "game/character/Character.h"
#include "game/character/Inventory.h"
#include "game/data/DataManager.h"
#include "game/dungeon/DungeonServices.h"
#include "game/dungeon/LevelManager.h"
#include "game/frame/EventNames.h"
#include "game/frame/GameConstant.h"
#include "game/frame/GameEventDispatcher.h"
#include "game/frame/GameManager.h"

namespace cq {

namespace {

void Raise(std::string_view name, const EventArgs& args) {
    if (auto* bus = GameEventDispatcher::Instance()) bus->Call(name, args);
}

}  // namespace

LevelManager* LevelBuffAction::Run() {
    GameManager* gm = GameManager::Instance();
    // Looked up at each call and not stored, so callers must allow for null when no run exists.
    return gm ? gm->LevelManager() : nullptr;
}

void LevelBuffAction::runAction(int, int) {}

std::string LevelBuffAction::NoticeText(bool gain) const {
    return std::string(gain ? "<color=green>(" : "<color=red>(") + DungeonServices::Text(buff->Info().buffname) + ")</color>";
}

std::unique_ptr<LevelBuffAction> LevelBuffAction::Create(const EventInfo& entry, LevelBuff* owner,
                                                         std::string& fault) {
    const EventArgs* a = entry.args.get();
    if (!a) {
        fault = eng::Format("action {0} has no readable parameters", entry.name);
        return nullptr;
    }
    if (entry.name == "HpChange") return std::make_unique<HPLevelBuffAction>(owner, a->Float(0), a->Float(1));
    if (entry.name == "ChangeCoin") return std::make_unique<ChangeCoinLevelBuffAction>(owner, a->Int(0), a->Int(1));
    if (entry.name == "LoseItem") {
        int id = -1;
        if (a->Str(0) != "random") {
            const DataManager* data = DataManager::Instance();
            id = data ? data->GetId<InventoryItemInfo>(a->Str(0)) : -1;
            // An unknown name has to fail here: its negative id would otherwise reach runAction,
            // where a negative id means a random item.
            if (id < 0) {
                fault = eng::Format("action LoseItem names the item {0}, which has no record", a->Str(0));
                return nullptr;
            }
        }
        return std::make_unique<LoseItemLevelBuffAction>(owner, id, a->Int(0));
    }
    fault = eng::Format("{0} is not a level-buff action (HpChange, ChangeCoin, LoseItem)", entry.name);
    return nullptr;
}

void HPLevelBuffAction::runAction(int x, int y) {
    LevelManager* run = Run();
    if (!run || !run->Player()) return;
    const int maxHp = run->Player()->Source(AttributeType::HP);
    // Floor rounds down for both signs: with a maximum of 55 and no extra, a factor of 0.5 gives
    // 27 and -0.5 gives -28.
    const int d = static_cast<int>(std::floor(static_cast<float>(maxHp) * _factor + _extra));
    run->ChangeHP(d);
    Raise(EventNames::TileNumberText, EventArgs1Str4Int(NoticeText(d >= 1), GameConstant::HpImageIndex, d, x, y));
}

ChangeCoinLevelBuffAction::ChangeCoinLevelBuffAction(LevelBuff* owner, int a, int b)
    : LevelBuffAction(owner), _coinChangeArg0(std::min(a, b)), _coinChangeArg1(std::max(a, b)) {}

void ChangeCoinLevelBuffAction::runAction(int x, int y) {
    LevelManager* run = Run();
    if (!run) return;
    const int d = eng::Random::Range(_coinChangeArg0, _coinChangeArg1);
    run->ChangeCoin(d, true);
    Raise(EventNames::TileNumberText, EventArgs1Str4Int(NoticeText(d >= 1), GameConstant::CoinImageIndex, d, x, y));
}

void LoseItemLevelBuffAction::runAction(int x, int y) {
    LevelManager* run = Run();
    Inventory* inventory = run ? run->Inventory() : nullptr;
    if (!inventory) return;
    if (_itemId >= 0) {
        // A named item is taken in one call and raises no notice, unlike the random draws below.
        inventory->GetItem(_itemId, _loseCount);
        return;
    }
    for (int i = 0; i < _loseCount; ++i) {
        const int id = inventory->RandomRemoveItem(1);
        if (id >= 0) Raise(EventNames::TileInventory, EventArgs1Str4Int(NoticeText(false), id, -1, x, y));
    }
}

LevelBuff::LevelBuff(const LevelBuffInfo& info) : _info(&info), _count(info.stack) {
    actions.reserve(info.actions.size());
    for (const EventInfo& entry : info.actions) {
        // Actions get a pointer to this buff and read its name for notices, so the buff must stay
        // at its address while they exist.
        auto action = LevelBuffAction::Create(entry, this, _fault);
        if (!action) {
            _fault = eng::Format("level buff {0}: {1}", info.key, _fault);
            // One bad entry empties the whole list, so a buff never runs with only part of its
            // actions.
            actions.clear();
            return;
        }
        actions.push_back(std::move(action));
    }
}

void LevelBuff::Run(int x, int y) {
    // A buff marked as just activated sits out its runs until the mark is cleared.
    if (_justActived) return;
    for (auto& a : actions) a->runAction(x, y);
}

void LevelBuff::Active(bool justActived) {
    _justActived = justActived;
    for (auto& a : actions) a->onBindToPlayer();
}

void LevelBuff::Deactive() {
    // Unbinding comes first because clearing the list destroys the actions.
    for (auto& a : actions) a->onUnbindFromPlayer();
    actions.clear();
}

}  // namespace cq
