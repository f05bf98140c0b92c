/*
 * Ties each of the home's component classes to the string under which scene data asks for it.
 */
#include "game/home/HomeComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/home/HomeSceneController.h"
#include "game/home/HomeTowerView.h"
#include "game/home/PlayerManager.h"
#include "game/home/TasksManager.h"

namespace cq {

void RegisterHomeComponents() {
    // The strings belong to the scene data, so renaming a class must leave them unchanged.
    eng::ComponentRegistry::Register<PlayerManager>("PlayerManager");
    eng::ComponentRegistry::Register<TasksManager>("TasksManager");
    eng::ComponentRegistry::Register<HomeSceneController>("HomeSceneController");
    eng::ComponentRegistry::Register<HomeTowerView>("HomeTowerView");
}

}  // namespace cq
