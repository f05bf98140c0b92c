// Registers the battle's scene components under the type names scene data uses.
#pragma once

namespace cq {

void RegisterBattleComponents();

}  // namespace cq
