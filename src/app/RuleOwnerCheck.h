// The rules table held against the assembled game: every rule name the rules engine reads must have an
// owner that registers it by the time a run is on its floor (the run controller, the map, the battle,
// the dungeon screen, the game manager), or content naming it would silently do nothing.
#pragma once

#include <string>
#include <vector>

namespace cqapp {

// Packs `content` into a folder of its own, brings the game up on it without a screen, starts a run
// and waits for its floor; then names each rule of the table with nothing registered ("MCTalk (action)").
// False with the reason when the game does not come up on that content.
bool UnownedRules(const std::string& content, std::vector<std::string>& unowned, std::string& error);

// The rules of the table that nothing in the live game registers now, as above.
std::vector<std::string> UnownedRulesNow();

}  // namespace cqapp
