/*
 * Converts between monster kinds and their content spelling through one table.
 */
#include "game/frame/SharedEnums.h"

#include <array>
#include <cctype>
#include <cstddef>

namespace cq {
namespace {

// Kept in the order of the enum's values, since both directions cast between index and value:
// "demon" at index 3 is Demon.
constexpr std::array<std::string_view, 5> kSpecieNames = {"humanoid", "animal", "elemental", "demon", "undead"};

bool SameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // std::tolower is undefined for negative values other than EOF, which a plain char can
        // hold, hence the casts to unsigned char.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

}  // namespace

std::optional<CharacterSpecie> ParseCharacterSpecie(std::string_view text) {
    for (std::size_t i = 0; i < kSpecieNames.size(); ++i) {
        if (SameLetters(text, kSpecieNames[i])) return static_cast<CharacterSpecie>(i);
    }
    return std::nullopt;
}

std::string_view CharacterSpecieName(CharacterSpecie specie) {
    auto i = static_cast<std::size_t>(specie);
    return i < kSpecieNames.size() ? kSpecieNames[i] : std::string_view();
}

}  // namespace cq
