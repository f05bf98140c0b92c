/*
 * Turns a profile into three numbers and plays that much progress into an account. Artifacts are
 * completed and placed first, then the heroes are verified, and the suit level and recipe upgrades
 * follow. Limits are capped by what the data tables hold, and rows that can't be found are
 * skipped.
 */
#include "game/command/BalanceProfile.h"

#include <algorithm>
#include <string>
#include <vector>

#include "game/data/DataManager.h"
#include "game/frame/GameConstant.h"
#include "game/save/Account.h"

namespace cq {

namespace {

// A negative number lifts the limit for sets and recipe steps; the suit level has no such marker
// and is only capped.
struct ProfileShape {
    int sets;         // sets completed and placed, from set 0; -1 for all
    int suit;         // suit level
    int recipeSteps;  // upgrade steps per recipe; -1 for every step
};

ProfileShape Shape(BalanceProfile profile) {
    switch (profile) {
        case BalanceProfile::Mid: return {4, 3, 1};
        case BalanceProfile::Full: return {-1, 5, -1};
        case BalanceProfile::Fresh: break;
    }
    // Fresh, like any value outside the enum, asks for no sets, suit level 0 and no recipe steps.
    return {0, 0, 0};
}

}  // namespace

// The match is exact and case-sensitive, so "Mid" gives no profile.
std::optional<BalanceProfile> ParseBalanceProfile(std::string_view name) {
    if (name == "fresh") return BalanceProfile::Fresh;
    if (name == "mid") return BalanceProfile::Mid;
    if (name == "full") return BalanceProfile::Full;
    return std::nullopt;
}

std::string_view BalanceProfileName(BalanceProfile profile) {
    switch (profile) {
        case BalanceProfile::Mid: return "mid";
        case BalanceProfile::Full: return "full";
        case BalanceProfile::Fresh: break;
    }
    return "fresh";
}

void ApplyBalanceProfile(BalanceProfile profile, Account4& account, const DataManager& data) {
    const ProfileShape shape = Shape(profile);
    const int sets = shape.sets < 0 ? data.ArtifactSetCount() : std::min(shape.sets, data.ArtifactSetCount());
    // Counts across all sets, so a new set continues in the room after the last one filled.
    int placed = 0;
    for (int s = 0; s < sets; ++s) {
        const ArtifactSetInfo* set = data.GetData<ArtifactSetInfo>(s);
        if (!set) continue;
        for (const std::string& key : set->artifacts) {
            const ArtifactInfo* art = data.GetData<ArtifactInfo>(data.GetId<ArtifactInfo>(key));
            if (!art) continue;
            // Adds only the difference: 10 required with 4 on record adds 6.
            account.AddArtifactByShard(key, art->shardRequired - account.GetArtifactRecord(key));
            // If CellCount were 8, an artifact arriving with 10 already placed would go to floor
            // 1, cell 2.
            const int floor = placed / GameConstant::CellCount, cell = placed % GameConstant::CellCount;
            while (account.FloorCount() <= floor) account.AddFloor(0);
            (*account.buildInfos)[static_cast<std::size_t>(floor)]->UnlockCell(cell, 0);
            // A refused placement leaves the count alone, so the next artifact tries the same
            // cell.
            if (account.SetArtifact(key, floor, cell)) ++placed;
        }
    }
    account.VerifyHeroes();
    // With 4 suits in the table, a wish for level 5 becomes 3; an empty table gives 0.
    account.SetCompToolLevel(std::min(shape.suit, std::max(0, data.Table<SuitList>().Count() - 1)));
    // A recipe that others follow takes them to its own level, as its upgrades would.
    for (int r = 0; r < data.RecipeCount(); ++r) {
        const RecipeInfo* recipe = data.GetData<RecipeInfo>(r);
        if (!recipe || recipe->upgradeCosts.empty()) continue;
        const int most = static_cast<int>(recipe->upgradeCosts.size());
        const int steps = shape.recipeSteps < 0 ? most : std::min(shape.recipeSteps, most);
        // Works on a copy, since the recipe itself joins the list. The level test below keeps a
        // recipe already raised through another one from being raised again.
        std::vector<int> moved = recipe->alsoUpgrade;
        moved.push_back(r);
        for (int id : moved) {
            const std::string key = data.GetKey<RecipeInfo>(id);
            while (!key.empty() && account.RecipeLevel(key) < steps) account.UpgradeRecipe(key);
        }
    }
}

}  // namespace cq
