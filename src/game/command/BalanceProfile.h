// The starting accounts the balance runs are measured from: a fresh player, one halfway (the first four
// relic sets placed, the third suit, recipes one step up) and one with everything (every artifact
// placed, the best suit, every recipe at its top step).
#pragma once

#include <optional>
#include <string_view>

namespace cq {

class Account4;
class DataManager;

enum class BalanceProfile { Fresh, Mid, Full };

std::optional<BalanceProfile> ParseBalanceProfile(std::string_view name);
std::string_view BalanceProfileName(BalanceProfile profile);

// Builds the profile's progress into a fresh account: the sets' artifacts completed and placed in
// finished rooms (floors added as needed), the heroes they unlock, the suit level and the recipe levels.
void ApplyBalanceProfile(BalanceProfile profile, Account4& account, const DataManager& data);

}  // namespace cq
