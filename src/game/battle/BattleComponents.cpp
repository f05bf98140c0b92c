#include "game/battle/BattleComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/battle/BattleManager.h"

namespace cq {

void RegisterBattleComponents() { eng::ComponentRegistry::Register<BattleManager>("BattleManager"); }

}  // namespace cq
