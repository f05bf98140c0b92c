// The cheats of the development panel, by the number its buttons pass. The panel also takes 10 (no
// name) for the video-ad test window.
#pragma once

namespace cq {

enum class CheatType {
    UnLockLevel = 1,
    AddCoin = 2,
    AddHP = 3,
    AddDamege = 4,
    AddDefense = 5,
    AddChip = 6,
    AddItem = 7,
    refreshTasks = 8,
    AddBuff = 9,
};

// The video-ad test window's number.
inline constexpr int kCheatVideoAd = 10;

// The type's name as the panel titles its board ("" for a number that is none).
const char* CheatTypeName(int type);

}  // namespace cq
