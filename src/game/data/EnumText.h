// The names tables may author enumeration fields with (any letter case), besides their integer values.
#pragma once

#include <array>
#include <string_view>

#include "game/data/RowReader.h"
#include "game/frame/SharedEnums.h"

namespace cq {

// Each specialization gives the name table of one enumeration, chosen by type at compile time. The
// array size is written by hand: one name too many fails to compile, while a size larger than the
// list leaves empty names at the end, so change both together.
template <>
struct EnumText<CharacterSpecie> {
    static constexpr std::array<std::string_view, 5> kNames = {"humanoid", "animal", "elemental", "demon", "undead"};
};
template <>
struct EnumText<EquipType> {
    static constexpr std::array<std::string_view, 5> kNames = {"MainHand", "OffHand", "Shield", "Armor", "Trinket"};
};
template <>
struct EnumText<PlayerSkill> {
    static constexpr std::array<std::string_view, 3> kNames = {"Alchemy", "Blacksmith", "Survival"};
};
template <>
struct EnumText<TasksType> {
    static constexpr std::array<std::string_view, 3> kNames = {"ItemTask", "EventTask", "MonsterTask"};
};
template <>
struct EnumText<RewardType> {
    static constexpr std::array<std::string_view, 2> kNames = {"Coin", "Shards"};
};

}  // namespace cq
