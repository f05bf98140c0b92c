// The loot of the current floor: items a card gave while the pack was full stay on their cell, and a
// later tap on the cell picks up whatever now fits. Loot does not survive a floor change.
#pragma once

#include <vector>

#include "game/data/Pairs.h"
#include "game/frame/BehaviourEx.h"
#include "game/frame/BusListeners.h"

namespace cq {

class EventArgs;

class LootManager final : public BehaviourEx {
public:
    struct Loot {
        std::vector<IntIntPair> loots;  // (item id, count), in order of first arrival, one per id
        int x = 0;
        int y = 0;
    };

    void Init(ElementPool* pool) override;
    void Release() override;

    void AddLoot(int x, int y, int itemId, int cnt);
    void AddLoot(int x, int y, const std::vector<int>& itemIds);
    // The cell's loot, or none.
    Loot* GetLoot(int x, int y);
    void ClearLoot() { _loots.clear(); }
    const std::vector<Loot>& Loots() const { return _loots; }
    // Something lies in the room.
    bool HasLoot(int x, int y) const;

    // Picks up what fits, newest kind first; never ends the tap's dispatch.
    bool OnClickCard(const EventArgs& args);

private:
    std::vector<Loot> _loots;
    BusListeners _listeners;
};

}  // namespace cq
