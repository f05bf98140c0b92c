// Registers the dungeon's scene components under the type names scene and template data use.
#pragma once

namespace cq {

void RegisterDungeonComponents();

}  // namespace cq
