// What every tutorial component asks of the player's progress: the step in play, a step's id and save
// flag, and moving on; and the one registration for the step-finished event that each of them holds.
#pragma once

#include <string>

#include "game/frame/EventHandler.h"

namespace eng {
class GameObject;
struct Rect;
}  // namespace eng

namespace cq::tutorial {

// The step in play, or -1 when there is no progress to read (no game running).
int CurrentStep();
// Whether the tutorial is over (the step in play is past the last row); true without a game.
bool Finished();
// The row id of a step key; -1 when the key names no row.
int StepId(const std::string& key);
// Ends the step in play, stored in the save when that step's row says so. Nothing without a game or
// once the tutorial is over.
void CompleteCurrent();
// Ends `step` if it is the one in play; a step already passed or not yet reached stays as it is.
void Complete(int step);

// Registers (on) or removes (off) `handler` for TutorialCompleted at the tutorial's priority. The bus
// refuses registration changes for a name while it is being dispatched: then this answers false and
// changes nothing, and the caller tries again on a later frame.
bool Listen(const EventHandler& handler, bool on);

// Lays the object's rectangle over `screen` (screen pixels), in its parent's reference pixels: a mark
// that stands over a room of the floor or of the home. False when it or its parent has no rectangle.
bool PlaceOver(eng::GameObject* object, const eng::Rect& screen);

}  // namespace cq::tutorial
