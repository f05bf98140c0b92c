// The home's side of the command seam: why a command of the home would be refused now (the floor, the
// room, the coins, the artifact, the hero, the recipe, the task board), and the events that carry it
// out, the same the home's controls and panels raise.
#pragma once

#include <string>

#include "game/command/Command.h"

namespace cq::HomeCommands {

std::string Refusal(const cmd::BuyFloor& c);
std::string Refusal(const cmd::BuyRoom& c);
std::string Refusal(const cmd::SpeedUp& c);
std::string Refusal(const cmd::PlaceArtifact& c);
std::string Refusal(const cmd::UseShards& c);
std::string Refusal(const cmd::ChooseHero& c);
std::string Refusal(const cmd::UpgradeRecipe& c);
std::string Refusal(const cmd::TakeTask& c);

void Carry(const cmd::BuyFloor& c);
void Carry(const cmd::BuyRoom& c);
void Carry(const cmd::SpeedUp& c);
void Carry(const cmd::PlaceArtifact& c);
void Carry(const cmd::UseShards& c);
void Carry(const cmd::ChooseHero& c);
void Carry(const cmd::UpgradeRecipe& c);
void Carry(const cmd::TakeTask& c);

}  // namespace cq::HomeCommands
