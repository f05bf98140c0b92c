/*
 * Ties four classes to the strings that scene and template data name them by; a string changed
 * here no longer matches data written with the old one.
 */
#include "game/tiles/TilesComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/tiles/FloorView.h"
#include "game/tiles/GravityStabler.h"
#include "game/tiles/LootController.h"
#include "game/tiles/ParticleController.h"

namespace cq {

void RegisterTilesComponents() {
    eng::ComponentRegistry::Register<FloorView>("FloorView");
    eng::ComponentRegistry::Register<GravityStabler>("GravityStabler");
    eng::ComponentRegistry::Register<LootController>("LootController");
    eng::ComponentRegistry::Register<ParticleController>("ParticleController");
}

}  // namespace cq
