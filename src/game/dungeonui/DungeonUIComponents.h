// Registers the dungeon screen's component types with the engine's registry.
#pragma once

namespace cq {

void RegisterDungeonUIComponents();

}  // namespace cq
