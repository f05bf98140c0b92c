// The crowd both floor benchmarks draw: every room of the run's floor face up (the costliest look), a
// monster with its numbers in every third room and loot in every fifth.
#pragma once

#include "game/data/DataManager.h"
#include "game/data/InventoryItemList.h"
#include "game/dungeon/LootManager.h"
#include "game/dungeon/MapManager.h"
#include "game/frame/EventNames.h"
#include "game/frame/GameEventDispatcher.h"
#include "game/frame/GameManager.h"

namespace cqbench {

inline void CrowdTheFloor() {
    cq::GameManager* gm = cq::GameManager::Instance();
    cq::MapManager* map = gm->MapManager();
    cq::EventDispatcher* bus = cq::GameEventDispatcher::Instance();
    const auto* data = cq::DataManager::Instance();
    const int bread = data->GetId<cq::InventoryItemInfo>("it_bread");
    const int torch = data->GetId<cq::InventoryItemInfo>("it_torch");
    int n = 0;
    for (int y = 0; y < map->Grid().Rows(); ++y)
        for (int x = 0; x < 8; ++x) {
            cq::Tile* t = map->Grid().Get(x, y);
            if (!t) continue;
            t->Flip();
            bus->Call(cq::EventNames::TileFlipped, cq::EventArgs3Int(0, x, y));
            if (n % 3 == 0) bus->Call(cq::EventNames::BeginBattle, cq::EventArgs4Int(x, y, 40, 9));
            if (n % 5 == 0) {
                gm->LootManager()->AddLoot(x, y, bread, 2);
                gm->LootManager()->AddLoot(x, y, torch, 1);
            }
            ++n;
        }
}

}  // namespace cqbench
