// Registers the component types of the outside services (analytics, ads, store, sharing, the cloud
// dialogs) with the engine's registry; the game manager makes its video-ad controller through them.
#pragma once

namespace cq {

void RegisterServicesComponents();
// Lets the run play advertisements (every third exit, the content action). Only a game played on screen
// does: a simulated run must not depend on when an advertisement happens to be loaded.
void ConnectVideoAds();

}  // namespace cq
