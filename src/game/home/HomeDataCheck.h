// The check of a loaded account's home: what a damaged or hand-edited save can hold that the game never
// writes (missing floors, rooms or moments, a room bought on a floor still being built, a room holding
// two artifacts, one artifact kept twice, a timer beyond its whole duration) is put right with a warning
// naming the member, keeping everything the player owns.
#pragma once

namespace cq {

class Account4;

// True when something was repaired.
bool RepairHome(Account4& account);

}  // namespace cq
