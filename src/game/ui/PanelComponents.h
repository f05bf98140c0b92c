// Registers the panel components (the UI manager, panels, lists, dialogs) under the type names that scene
// and template data use.
#pragma once

namespace cq {

void RegisterPanelComponents();

}  // namespace cq
