// Registers the tutorial's step components (controllers, pointer, entrance checker, step buttons, the
// comic) under the type names that scenes and templates use.
#pragma once

namespace cq {

void RegisterTutorialComponents();

}  // namespace cq
