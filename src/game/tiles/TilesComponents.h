// Registers the components of the floor on screen under the type names scene and template data use.
#pragma once

namespace cq {

void RegisterTilesComponents();

}  // namespace cq
