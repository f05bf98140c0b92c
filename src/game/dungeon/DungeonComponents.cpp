/*
 * Each string is the key by which scene and template data name the class in the template argument.
 * A class can be renamed freely, but its string has to stay in step with the data, or components
 * stored under it are no longer found.
 */
#include "game/dungeon/DungeonComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/dungeon/LevelAssetFinder.h"
#include "game/dungeon/LevelManager.h"
#include "game/dungeon/LootManager.h"
#include "game/dungeon/MapManager.h"
#include "game/dungeon/RoomDressing.h"
#include "game/dungeon/TileBuilder.h"
#include "game/dungeon/TileController.h"

namespace cq {

void RegisterDungeonComponents() {
    eng::ComponentRegistry::Register<MapManager>("MapManager");
    eng::ComponentRegistry::Register<LevelManager>("LevelManager");
    eng::ComponentRegistry::Register<LootManager>("LootManager");
    eng::ComponentRegistry::Register<TileController>("TileController");
    eng::ComponentRegistry::Register<TileBuilder>("TileBuilder");
    eng::ComponentRegistry::Register<RoomDressing>("RoomDressing");
    eng::ComponentRegistry::Register<LevelAssetFinder>("LevelAssetFinder");
}

}  // namespace cq
