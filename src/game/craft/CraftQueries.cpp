/*
 * Looks up the game's managers afresh on each call and keeps no state of its own. Account values
 * come through Player, run values through Run, and records through DataManager. The product
 * lookups chain: RecipeLevel gives a level, ProductAt turns it into an item id, and Item turns
 * that into a record.
 */
#include "game/craft/CraftQueries.h"

#include <algorithm>

#include "game/character/Inventory.h"
#include "game/data/DataManager.h"
#include "game/data/InventoryItemList.h"
#include "game/data/RecipeList.h"
#include "game/dungeon/LevelManager.h"
#include "game/frame/GameManager.h"
#include "game/home/PlayerManager.h"

namespace cq::craft {

namespace {

// A run without a pack counts as no run, so RunSkillValue then falls back to the player's own
// value.
LevelManager* Run() {
    GameManager* game = GameManager::Instance();
    LevelManager* run = game ? game->LevelManager() : nullptr;
    return run && run->Inventory() ? run : nullptr;
}

PlayerManager* Player() {
    GameManager* game = GameManager::Instance();
    return game ? game->PlayerManager() : nullptr;
}

}  // namespace

const RecipeInfo* Recipe(int recipeId) {
    DataManager* data = DataManager::Instance();
    return data ? data->GetData<RecipeInfo>(recipeId) : nullptr;
}

int RecipeLevel(const RecipeInfo& recipe) {
    PlayerManager* player = Player();
    return player && player->Account() ? std::max(0, player->Account()->RecipeLevel(recipe.key)) : 0;
}

// Clamps at both ends: with three products, level 5 gives index 2 and level -1 gives index 0. The
// empty check must come first, as size() - 1 would wrap around.
int ProductAt(const RecipeInfo& recipe, int level) {
    if (recipe.products.empty()) return -1;
    const std::size_t at = std::min(static_cast<std::size_t>(std::max(0, level)), recipe.products.size() - 1);
    return recipe.products[at];
}

// Negative ids answer null without a lookup, so ProductAt's -1 can be passed straight in.
const InventoryItemInfo* Item(int itemId) {
    DataManager* data = DataManager::Instance();
    return data && itemId >= 0 ? data->GetData<InventoryItemInfo>(itemId) : nullptr;
}

int PlayerSkillValue(PlayerSkill type) {
    PlayerManager* player = Player();
    const auto i = static_cast<std::size_t>(type);
    return player && i < 3 ? player->GetSkillAttribute()[i] : 0;
}

int RunSkillValue(PlayerSkill type) {
    if (LevelManager* run = Run()) return run->GetSkillAttribute(type);
    return PlayerSkillValue(type);
}

Inventory* RunInventory() {
    LevelManager* run = Run();
    return run ? run->Inventory() : nullptr;
}

int RunItemCount(int itemId) {
    Inventory* pack = RunInventory();
    return pack ? pack->CheckItem(itemId) : 0;
}

int Coins() {
    PlayerManager* player = Player();
    return player && player->Account() ? player->Account()->coin : 0;
}

}  // namespace cq::craft
