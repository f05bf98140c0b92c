// Registers the component types of the screens that frame the game (the loading curtain, the settings,
// the self-scrolling credits, the development display) with the engine's registry.
#pragma once

namespace cq {

void RegisterSystemUIComponents();

}  // namespace cq
