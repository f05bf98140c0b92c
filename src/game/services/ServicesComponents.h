// Registers the component types of the outside services (analytics) with the engine's registry.
#pragma once

namespace cq {

void RegisterServicesComponents();

}  // namespace cq
