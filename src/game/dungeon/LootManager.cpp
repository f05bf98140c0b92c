/*
 * Keeps what is left lying on cells as one record per cell, each holding item counts by id, and
 * moves it into the run's inventory when the cell is tapped. Adding merges into the cell's record
 * and announces the item on the bus; a tap walks that record, takes what the inventory accepts,
 * and announces each pickup, removal or remainder. Handlers of those events may change the records
 * in the middle of a tap.
 */
#include "game/dungeon/LootManager.h"

#include "game/character/Inventory.h"
#include "game/dungeon/LevelManager.h"
#include "game/frame/EventNames.h"
#include "game/frame/GameEventDispatcher.h"
#include "game/frame/GameManager.h"

namespace cq {

namespace {

constexpr int kClickPriority = 110;

void Raise(std::string_view name, const EventArgs& args) {
    if (auto* bus = GameEventDispatcher::Instance()) bus->Call(name, args);
}

}  // namespace

void LootManager::Init(ElementPool* pool) {
    BehaviourEx::Init(pool);
    if (_listeners.Empty())
        _listeners.Add(EventNames::ClickCard, EventHandler::Bind<&LootManager::OnClickCard>(this), kClickPriority);
}

void LootManager::Release() {
    _listeners.Clear();
    BehaviourEx::Release();
}

LootManager::Loot* LootManager::GetLoot(int x, int y) {
    for (Loot& l : _loots)
        if (l.x == x && l.y == y) return &l;
    return nullptr;
}

// A cell picked bare keeps its record with an empty list, so a record found by GetLoot does not
// yet mean that loot lies there.
bool LootManager::HasLoot(int x, int y) const {
    for (const Loot& l : _loots)
        if (l.x == x && l.y == y && !l.loots.empty()) return true;
    return false;
}

void LootManager::AddLoot(int x, int y, int itemId, int cnt) {
    Loot* loot = GetLoot(x, y);
    if (!loot) {
        _loots.push_back(Loot{{}, x, y});
        loot = &_loots.back();
    }
    bool found = false;
    for (IntIntPair& p : loot->loots)
        if (p.key == itemId) {
            p.val += cnt;
            found = true;
            break;
        }
    if (!found) loot->loots.emplace_back(itemId, cnt);
    // Raised for a merged item as well as a new one, and it carries no count; a listener that
    // needs the amount has to read the record.
    Raise(EventNames::AddLoot, EventArgs3Int(itemId, x, y));
}

void LootManager::AddLoot(int x, int y, const std::vector<int>& itemIds) {
    for (int id : itemIds) AddLoot(x, y, id, 1);
}

bool LootManager::OnClickCard(const EventArgs& args) {
    GameManager* gm = GameManager::Instance();
    LevelManager* run = gm ? gm->LevelManager() : nullptr;
    Inventory* inventory = run ? run->Inventory() : nullptr;
    if (!inventory) return false;
    const int x = args.Int(0), y = args.Int(1);
    // The handlers of the events raised here may add loot elsewhere, which moves the records: every
    // access goes through the indexes again.
    auto pairAt = [this](std::size_t li, int i) -> IntIntPair* {
        auto& pairs = _loots[li].loots;
        return i < static_cast<int>(pairs.size()) ? &pairs[static_cast<std::size_t>(i)] : nullptr;
    };
    for (std::size_t li = 0; li < _loots.size(); ++li) {
        if (_loots[li].x != x || _loots[li].y != y) continue;
        // Backwards, so that erasing entry i does not shift the entries still to be visited.
        for (int i = static_cast<int>(_loots[li].loots.size()) - 1; i >= 0; --i) {
            const IntIntPair* pair = pairAt(li, i);
            if (!pair) continue;
            const int id = pair->key;
            const int added = inventory->AddItem(id, pair->val);
            if (added > 0) {
                if (IntIntPair* p = pairAt(li, i)) p->val -= added;
                Raise(EventNames::TileInventory, EventArgs4Int(id, added, x, y));
            }
            IntIntPair* left = pairAt(li, i);
            if (!left) continue;
            if (left->val <= 0) {
                _loots[li].loots.erase(_loots[li].loots.begin() + i);
                Raise(EventNames::RemoveLoot, EventArgs3Int(id, x, y));
            } else {
                // With 5 lying and room for 3, val drops to 2, TileInventory reports 3, and the
                // item is announced again as still lying here. The same happens when nothing
                // fitted.
                Raise(EventNames::AddLoot, EventArgs3Int(id, x, y));
            }
        }
    }
    return false;
}

}  // namespace cq
