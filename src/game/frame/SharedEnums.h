// The small closed vocabularies shared across the game's subsystems. The integer values are the ones
// stored in save files and compared in content, so they never change.
#pragma once

#include <optional>
#include <string_view>

namespace cq {

enum class AttributeType { HP = 0, DEF = 1, ATT = 2, Count = 3 };

// The hero's four run attributes, tested by attribute checks; Luck also scales coin gains.
enum class PlayerAttr { Strength = 0, Endurance = 1, Agile = 2, Luck = 3, Count = 4 };

// The hero's three crafting skills, tested by skill checks and used by recipes.
enum class PlayerSkill { Alchemy = 0, Blacksmith = 1, Survival = 2, Count = 3 };

enum class EquipSlot { MainHand = 0, OffHand = 1, Armor = 2, Trinket = 3, Count = 4 };

// The kind of an equipment row.
enum class EquipType { MainHand = 0, OffHand = 1, Shield = 2, Armor = 3, Trinket = 4, Count = 5 };

// Monster kinds; content spells them "humanoid", "animal", "elemental", "demon", "undead".
enum class CharacterSpecie { Humanoid = 0, Animal = 1, Elemental = 2, Demon = 3, Undead = 4, Count = 5 };

// The side of a battle unit.
enum class BattleForceType { Enemy = 0, Player = 1, Count = 2 };

// What a task counts.
enum class TasksType { ItemTask = 0, EventTask = 1, MonsterTask = 2 };

// What a task pays.
enum class RewardType { Coin = 0, Shards = 1 };

// The outcome of a store purchase.
enum class PurchaseResult { Success = 0, Failure = 1, Cancel = 2, Wait = 3 };

// The kind named by a content string, in any letter case ("humanoid", "Undead"); none for anything else,
// including "count".
std::optional<CharacterSpecie> ParseCharacterSpecie(std::string_view text);
// The content spelling of a kind ("humanoid"); "" for Count.
std::string_view CharacterSpecieName(CharacterSpecie specie);

}  // namespace cq
