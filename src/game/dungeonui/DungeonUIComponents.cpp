/*
 * Enters the component classes of the dungeon screen in the engine's registry, each under a string
 * spelled like its class name.
 */
#include "game/dungeonui/DungeonUIComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/dungeonui/UICharacterDetail.h"
#include "game/dungeonui/UIDungeonController.h"
#include "game/dungeonui/UIItemDetail.h"
#include "game/dungeonui/UIQuitAdventure.h"
#include "game/dungeonui/UIResultPanel.h"
#include "game/dungeonui/UIRoomDetail.h"

namespace cq {

void RegisterDungeonUIComponents() {
    eng::ComponentRegistry::Register<UIDungeonController>("UIDungeonController");
    eng::ComponentRegistry::Register<UIItemDetail>("UIItemDetail");
    eng::ComponentRegistry::Register<UIRoomDetail>("UIRoomDetail");
    eng::ComponentRegistry::Register<UICharacterDetail>("UICharacterDetail");
    eng::ComponentRegistry::Register<UIResultPanel>("UIResultPanel");
    // ScoreBlock has no include named after it here; its class comes in through the headers above,
    // so it depends on them staying included.
    eng::ComponentRegistry::Register<ScoreBlock>("ScoreBlock");
    eng::ComponentRegistry::Register<UIQuitAdventure>("UIQuitAdventure");
}

}  // namespace cq
