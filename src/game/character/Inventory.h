// The hero's pack during a run: a fixed number of cells, each a stack of one item (by item-table id) up
// to the item's stack size, with a running total per item. Whoever shows the pack registers callbacks
// that are told once per cell touched.
#pragma once

#include <optional>
#include <unordered_map>
#include <vector>

#include "game/character/Delegate.h"
#include "game/frame/Model.h"

namespace cq {

class EventArgs;
struct InventoryItemInfo;

class Inventory : public Model {
public:
    // (cell index, item id, amount moved, count left in the cell afterwards); told only when the amount
    // moved is above 0.
    using ItemHandler = Delegate<int, int, int, int>;

    // A detached copy of one cell for readers.
    struct CellInfo {
        int id = -1;
        int cnt = 0;
        int space = 0;
        int Max() const { return cnt + space; }
        bool Empty() const { return id < 0; }
    };

    // Empties the pack (capacity 0).
    void Init() override;

    // Grows with empty cells, or shrinks by emptying (and telling the remove callbacks) and dropping the
    // last cells. A negative capacity is refused and logged.
    bool SetCapacity(int cap);
    int Capacity() const { return static_cast<int>(_inventory.size()); }
    // None for an index outside 0 .. Capacity - 1.
    std::optional<CellInfo> operator[](int index) const;
    // No cell is empty (also true with no cells).
    bool IsFull() const;

    // Tops up the stacks of the item first, then opens empty cells lowest index first; answers how many
    // fitted. What did not fit is the caller's to place elsewhere.
    int AddItem(int id, int count);
    // Takes from the smallest stacks first, so cells free up as early as possible; answers how many were
    // taken.
    int GetItem(int id, int count);
    // Total count of the item over all cells.
    int CheckItem(int id) const;

    // Runs the item's actions with `args` as their context and, when they all succeed, uses up one of it.
    // False for an index outside the pack, an empty cell, an item without actions or a failed action.
    bool UseItemAtIdx(int idx, const EventArgs* args);
    // Empties the whole cell; false for an index outside the pack or an empty cell.
    bool DropItemAtIdx(int idx);
    // Takes `cnt` of one removable item from the first cell, starting at a random one, that holds at
    // least that many; answers its id, or -1 when no cell qualifies.
    int RandomRemoveItem(int cnt);
    // Whether crafting the recipe's product of `level` would find a cell: an empty one, a stack of the
    // product with room, or a stack the recipe would use up entirely.
    bool CraftSpaceAvilable(int recipeId, int level) const;

    void RegisterAddItemHandler(const ItemHandler& handler) { _addItemHandler.Add(handler); }
    void UnregisterAddItemHandler(const ItemHandler& handler) { _addItemHandler.Remove(handler); }
    void RegisterRemoveItemHandler(const ItemHandler& handler) { _removeItemHandler.Add(handler); }
    void UnregisterRemoveItemHandler(const ItemHandler& handler) { _removeItemHandler.Remove(handler); }

private:
    struct Cell {
        int itemId = -1;
        int max = 0;
        int cnt = 0;
        bool Empty() const { return itemId < 0; }
        int Space() const { return max - cnt; }
    };

    // Moves up to `count` into / out of cell `idx`, keeping the totals and telling the callbacks; answers
    // the amount moved.
    int Put(int idx, int count);
    int Get(int idx, int count);
    static const InventoryItemInfo* ItemInfo(int id);

    std::vector<Cell> _inventory;
    std::unordered_map<int, int> _itemCountDict;
    MulticastDelegate<int, int, int, int> _removeItemHandler;
    MulticastDelegate<int, int, int, int> _addItemHandler;
};

}  // namespace cq
