// Registers the crafting screens' components under the type names that panel data uses.
#pragma once

namespace cq {

void RegisterCraftComponents();

}  // namespace cq
