// The check of a loaded account's home: what a damaged or hand-edited save can hold that the game never
// writes (missing floors, rooms or moments, a room bought on a floor still being built, a room holding
// two artifacts, one artifact kept twice, a timer beyond its whole duration) is put right with a warning
// naming the member, keeping everything the player owns: a room locked again gives back its price.
#pragma once

#include <string>

#include "game/save/SerializableTime.h"

namespace cq {

class Account4;

// A timer's end further away than its whole duration comes from a clock set back: it is moved to one
// duration from now, with a warning naming `member`. True when it moved.
bool ClampHomeTimer(TimePtr& moment, int duration, const std::string& member);

// True when something was repaired.
bool RepairHome(Account4& account);

}  // namespace cq
