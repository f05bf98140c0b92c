// What every way of starting the game shares: the content folder, the component types of every
// subsystem, and the scene catalog checked as a whole before the first frame.
#pragma once

#include <string>
#include <vector>

namespace cqapp {

// CRAGMOOR_CONTENT_DIR, else content/ beside the executable, else the source tree's content/.
std::string ContentDir();

// Registers the component types of the engine's interface and of every game subsystem.
void RegisterComponents();

// Plugs the panels into what the run asks of the interface (card dialogs, panels by name) and makes the
// screen's command seam (CommandSeam::Screen()) in front of them. Only play does this; the simulation
// answers the run's dialogs itself. The seam lives until DisconnectInterface.
void ConnectInterface();
// Once per frame: the screen's seam follows the event bus of the scenes now up.
void FollowInterface();
void DisconnectInterface();

// Reads and checks every scene of the content; each fault is one line naming the file, the object and
// the field. Answers false when there is any.
bool LoadScenes(const std::string& contentDir, std::vector<std::string>& errors);

}  // namespace cqapp
