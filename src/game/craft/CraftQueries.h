// What the crafting screens read from the game: a recipe and its product at the player's level, the
// player's crafting skills (from the account) and those of the run, the run's pack, and the coins. Each
// answers a neutral value when the manager it asks is not there (no run at home, no account yet).
#pragma once

#include "game/frame/SharedEnums.h"

namespace cq {

class Inventory;
struct InventoryItemInfo;
struct RecipeInfo;

namespace craft {

const RecipeInfo* Recipe(int recipeId);
// The recipe's upgrade level kept in the account, 0 when there is none.
int RecipeLevel(const RecipeInfo& recipe);
// The product of `level`; a level past the last product (a recipe raised along with another beyond its
// own steps) shows the last one. -1 for a recipe without products.
int ProductAt(const RecipeInfo& recipe, int level);
const InventoryItemInfo* Item(int itemId);
// The crafting skill the player has grown into (hero and artifacts).
int PlayerSkillValue(PlayerSkill type);
// The skill of the run in progress, or the player's when no run is going.
int RunSkillValue(PlayerSkill type);
// The run's pack, or none outside a run.
Inventory* RunInventory();
int RunItemCount(int itemId);
int Coins();

}  // namespace craft
}  // namespace cq
