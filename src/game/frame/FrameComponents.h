// Registers the application frame's scene components under the type names scene data uses.
#pragma once

namespace cq {

void RegisterFrameComponents();

}  // namespace cq
