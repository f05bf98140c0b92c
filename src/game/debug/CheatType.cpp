/*
 * Maps cheat numbers to their display names.
 */
#include "game/debug/CheatType.h"

#include <array>

namespace cq {

const char* CheatTypeName(int type) {
    // The order must follow the CheatType values, since number 1 reads index 0 and 9 reads index
    // 8; 0 and 10 give "".
    static constexpr std::array<const char*, 9> kNames = {"UnLockLevel", "AddCoin",      "AddHP",
                                                          "AddDamege",   "AddDefense",   "AddChip",
                                                          "AddItem",     "refreshTasks", "AddBuff"};
    return type >= 1 && type <= static_cast<int>(kNames.size()) ? kNames[static_cast<std::size_t>(type - 1)] : "";
}

}  // namespace cq
