#include "game/tiles/TilesComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/tiles/FloorView.h"

namespace cq {

void RegisterTilesComponents() { eng::ComponentRegistry::Register<FloorView>("FloorView"); }

}  // namespace cq
