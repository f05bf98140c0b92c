#include "game/home/HomeComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/home/PlayerManager.h"

namespace cq {

void RegisterHomeComponents() { eng::ComponentRegistry::Register<PlayerManager>("PlayerManager"); }

}  // namespace cq
