// Registers the asset subsystem's scene components under the type names scene data uses.
#pragma once

namespace cq {

void RegisterAssetComponents();

}  // namespace cq
