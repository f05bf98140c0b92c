// Registers the data layer's scene components under the type names scene data uses.
#pragma once

namespace cq {

void RegisterDataComponents();

}  // namespace cq
