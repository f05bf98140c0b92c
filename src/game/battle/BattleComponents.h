// Registers the battle's scene components under the type names scene data uses, and plugs the battle
// into the layers below it, which cannot see it: the run controller gets the hero's battle unit and the
// kill count from here, the player progression the chosen hero's passive skills.
#pragma once

namespace cq {

void RegisterBattleComponents();

}  // namespace cq
