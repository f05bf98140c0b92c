// Registers the home and progression layer's scene components under the type names scene data uses.
#pragma once

namespace cq {

void RegisterHomeComponents();

}  // namespace cq
