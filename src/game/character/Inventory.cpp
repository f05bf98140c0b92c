/*
 * Stores items in stacks, cell by cell, and keeps a total per item beside them. Amounts enter
 * through Put and leave through Get, which change the cell, then the total, and only then tell the
 * callbacks; the public methods choose the cells and leave the moving to these two. A callback may
 * change the pack, so AddItem and GetItem test their remembered cell indices again before using
 * them. Item rows come from the data tables through ItemInfo, but an open cell carries its own
 * copy of the stack size.
 */
#include "game/character/Inventory.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "game/data/DataManager.h"
#include "game/frame/EventArgs.h"
#include "game/frame/Log.h"

namespace cq {

const InventoryItemInfo* Inventory::ItemInfo(int id) {
    const DataManager* data = DataManager::Instance();
    if (data == nullptr) {
        Log::Error("inventory: no data manager to look up item {0}", id);
        return nullptr;
    }
    const auto* info = data->GetData<InventoryItemInfo>(id);
    if (info == nullptr) Log::Error("inventory: no item with id {0}", id);
    return info;
}

// Clears cells and totals together without telling the remove callbacks; registered handlers stay
// registered.
void Inventory::Init() {
    _inventory.clear();
    _itemCountDict.clear();
}

bool Inventory::SetCapacity(int cap) {
    if (cap < 0) {
        Log::Error("can not set capacity as {0} for inventory", cap);
        return false;
    }
    while (Capacity() < cap) _inventory.emplace_back();
    while (Capacity() > cap) {
        const int last = Capacity() - 1;
        const Cell& cell = _inventory.back();
        // Emptied through Get while the cell still exists, so the totals stay right and callbacks
        // get a valid index. Going from 5 cells to 3 handles cell 4, then cell 3.
        if (!cell.Empty() && cell.cnt > 0) Get(last, cell.cnt);
        _inventory.pop_back();
    }
    return true;
}

std::optional<Inventory::CellInfo> Inventory::operator[](int index) const {
    if (index < 0 || index >= Capacity()) return std::nullopt;
    const Cell& cell = _inventory[static_cast<std::size_t>(index)];
    return CellInfo{cell.itemId, cell.cnt, cell.Space()};
}

bool Inventory::IsFull() const {
    return std::none_of(_inventory.begin(), _inventory.end(), [](const Cell& c) { return c.Empty(); });
}

// The caller must pass a valid index and a cell that already has its item and stack size. A cell
// at 7 of 10 asked to take 5 takes 3 and answers 3.
int Inventory::Put(int idx, int count) {
    Cell& cell = _inventory[static_cast<std::size_t>(idx)];
    Log::Assertion(count > 0, "can not add/sub item ({0}) with count <= 0", cell.itemId);
    const int moved = std::min(cell.Space(), count);
    if (moved <= 0) return 0;
    cell.cnt += moved;
    _itemCountDict[cell.itemId] += moved;
    _addItemHandler.Invoke(idx, cell.itemId, moved, cell.cnt);
    return moved;
}

int Inventory::Get(int idx, int count) {
    Cell& cell = _inventory[static_cast<std::size_t>(idx)];
    Log::Assertion(count > 0, "can not add/sub item ({0}) with count <= 0", cell.itemId);
    const int moved = std::min(count, cell.cnt);
    if (moved <= 0) return 0;
    // Kept apart because emptying the cell resets its item id, which the total and the callbacks
    // still need.
    const int id = cell.itemId;
    cell.cnt -= moved;
    // A full reset also forgets the stack size, leaving the cell free for a different item.
    if (cell.cnt <= 0) cell = Cell{};
    const int left = cell.cnt;
    auto total = _itemCountDict.find(id);
    if (total != _itemCountDict.end()) {
        total->second -= moved;
        // Totals that reach zero are erased, which is why CheckItem reads a missing entry as 0.
        if (total->second <= 0) _itemCountDict.erase(total);
    }
    // Comes last, with cell and total already updated. A callback may resize the pack, so the cell
    // reference must not be used after this call.
    _removeItemHandler.Invoke(idx, id, moved, left);
    return moved;
}

int Inventory::AddItem(int id, int count) {
    if (count <= 0) {
        Log::Assertion(false, "can not add/sub item ({0}) with count <= 0", id);
        return 0;
    }
    // For a stack size of 10, adding 15 to a pack with one stack of 7 and two empty cells puts 3
    // on the stack, then 10 and 2 into the empty cells.
    int remaining = count;
    std::vector<int> empties;
    for (int i = 0; i < Capacity(); ++i) {
        const Cell& cell = _inventory[static_cast<std::size_t>(i)];
        if (cell.Empty()) {
            empties.push_back(i);
        } else if (cell.itemId == id && cell.Space() > 0) {
            remaining -= Put(i, remaining);
            if (remaining == 0) return count;
        }
    }
    if (empties.empty()) return count - remaining;

    // The row is needed only to open a new cell; topping up relies on the size kept in the cell.
    const InventoryItemInfo* info = ItemInfo(id);
    if (info == nullptr) return count - remaining;
    if (info->stack < 1) {
        // A stack of nothing would leave a cell that holds the item with no item in it.
        Log::Error("inventory: item {0} ({1}) has stack {2}; it can not be carried", id, info->key, info->stack);
        return count - remaining;
    }
    for (int i : empties) {
        if (i >= Capacity()) break;
        Cell& cell = _inventory[static_cast<std::size_t>(i)];
        // A callback may have filled the cell in the meantime.
        if (!cell.Empty()) continue;
        cell.itemId = id;
        cell.max = info->stack;
        // Starting from 0 makes the whole stack size available to Put. With a stack of at least 1
        // and something remaining, Put moves at least one, so no opened cell stays without a
        // count.
        cell.cnt = 0;
        remaining -= Put(i, remaining);
        if (remaining == 0) break;
    }
    return count - remaining;
}

int Inventory::GetItem(int id, int count) {
    // Empty cells carry the id -1, so a negative id would otherwise match them.
    if (id < 0) return 0;
    if (count <= 0) {
        Log::Assertion(false, "can not add/sub item ({0}) with count <= 0", id);
        return 0;
    }
    std::vector<int> holding;
    for (int i = 0; i < Capacity(); ++i)
        if (_inventory[static_cast<std::size_t>(i)].itemId == id) holding.push_back(i);
    // Ties keep the lower index first. Taking 6 from stacks of 8, 2 and 5 empties the 2, then
    // takes 4 from the 5 and leaves the 8 alone.
    std::stable_sort(holding.begin(), holding.end(), [this](int a, int b) {
        return _inventory[static_cast<std::size_t>(a)].cnt < _inventory[static_cast<std::size_t>(b)].cnt;
    });
    int remaining = count;
    for (int i : holding) {
        if (remaining == 0) break;
        // A callback may have changed the pack in the meantime.
        if (i >= Capacity() || _inventory[static_cast<std::size_t>(i)].itemId != id) continue;
        remaining -= Get(i, remaining);
    }
    return count - remaining;
}

int Inventory::CheckItem(int id) const {
    auto it = _itemCountDict.find(id);
    return it == _itemCountDict.end() ? 0 : it->second;
}

bool Inventory::UseItemAtIdx(int idx, const EventArgs* args) {
    if (idx < 0 || idx >= Capacity()) return false;
    const int id = _inventory[static_cast<std::size_t>(idx)].itemId;
    if (id < 0) return false;
    const InventoryItemInfo* info = ItemInfo(id);
    if (info == nullptr || !info->Usable()) return false;
    // The actions run before anything is paid, so a failed one costs no item.
    if (!info->Use(args)) return false;
    // The actions may have moved things about; the item used is the one paid for.
    if (idx < Capacity() && _inventory[static_cast<std::size_t>(idx)].itemId == id) Get(idx, 1);
    else GetItem(id, 1);
    return true;
}

bool Inventory::DropItemAtIdx(int idx) {
    if (idx < 0 || idx >= Capacity()) return false;
    const Cell& cell = _inventory[static_cast<std::size_t>(idx)];
    if (cell.Empty()) return false;
    Get(idx, cell.cnt);
    return true;
}

int Inventory::RandomRemoveItem(int cnt) {
    if (cnt <= 0) return -1;
    const int capacity = Capacity();
    if (capacity == 0) return -1;
    const int start = eng::Random::Range(0, capacity);
    for (int i = 0; i < capacity; ++i) {
        // Wrapping round visits each cell once: with 4 cells and a start of 2 the order is 2, 3,
        // 0, 1.
        const int idx = (start + i) % capacity;
        const Cell& cell = _inventory[static_cast<std::size_t>(idx)];
        // Stacks are not combined: two stacks of 2 can't serve a count of 3.
        if (cell.Empty() || cell.cnt < cnt) continue;
        const InventoryItemInfo* info = ItemInfo(cell.itemId);
        if (info == nullptr || !info->removable) continue;
        // Copied before Get, which may empty the cell and reset its id.
        const int id = cell.itemId;
        Get(idx, cnt);
        return id;
    }
    return -1;
}

bool Inventory::CraftSpaceAvilable(int recipeId, int level) const {
    const DataManager* data = DataManager::Instance();
    const RecipeInfo* recipe = data ? data->GetData<RecipeInfo>(recipeId) : nullptr;
    if (recipe == nullptr) return false;
    if (level < 0 || level >= static_cast<int>(recipe->products.size())) {
        Log::Error("inventory: recipe {0} ({1}) has no product for level {2}", recipeId, recipe->key, level);
        return false;
    }
    const int product = recipe->products[static_cast<std::size_t>(level)];
    for (const Cell& cell : _inventory) {
        if (cell.Empty()) return true;
        if (cell.itemId == product && cell.Space() > 0) return true;
        // A reagent amount of 3 would free a stack of 3 or fewer, but not one of 4. Only space is
        // judged here, not whether the pack holds all the reagents.
        for (const IntIntPair& reagent : recipe->recipe)
            if (reagent.key == cell.itemId && reagent.val >= cell.cnt) return true;
    }
    return false;
}

}  // namespace cq
