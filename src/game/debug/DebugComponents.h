// Registers the component types of the development tools (the cheat panel and its video-ad window).
#pragma once

namespace cq {

void RegisterDebugComponents();

}  // namespace cq
