// Registers the home screens' components (home, banner, player info, artifacts, heroes, speed-up,
// entrance, tasks, title) under the type names that templates use, and puts the panels behind the
// home's controls.
#pragma once

namespace cq {

void RegisterHomeUIComponents();

}  // namespace cq
