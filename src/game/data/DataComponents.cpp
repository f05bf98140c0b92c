/*
 * Maps the name "DataManager" to its class in the engine's component registry.
 */
#include "game/data/DataComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/data/DataManager.h"

namespace cq {

void RegisterDataComponents() { eng::ComponentRegistry::Register<DataManager>("DataManager"); }

}  // namespace cq
