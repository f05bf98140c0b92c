/*
 * Ties five component classes to the strings by which scene data names them. When a class is
 * renamed, its string has to stay as it is, or existing scene data no longer finds it.
 */
#include "game/frame/FrameComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/frame/GameEventDispatcher.h"
#include "game/frame/GameManager.h"
#include "game/frame/Log.h"
#include "game/frame/SceneStackManager.h"
#include "game/frame/Startup.h"

namespace cq {

void RegisterFrameComponents() {
    eng::ComponentRegistry::Register<Log>("Log");
    eng::ComponentRegistry::Register<GameEventDispatcher>("GameEventDispatcher");
    eng::ComponentRegistry::Register<SceneStackManager>("SceneStackManager");
    eng::ComponentRegistry::Register<GameManager>("GameManager");
    eng::ComponentRegistry::Register<Startup>("Startup");
}

}  // namespace cq
