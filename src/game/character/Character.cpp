/*
 * Holds the arithmetic on a figure's attributes and the list of modifiers active on them. Existing
 * blocks are reached through Block, whose checks turn a bad index or an unfilled slot into an
 * exception, so SetData has to run first. The int accessors floor the corrected amounts, while
 * SetSourceBy and SetValueBy work on the raw ones. AddModifier stores the correction records it
 * applied under an id, and RemoveModifier finds them by that id and subtracts them again.
 */
#include "game/character/Character.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "game/frame/IdGenerator.h"

namespace cq {

namespace {

constexpr std::size_t kAttributeCount = static_cast<std::size_t>(AttributeType::Count);

// Floors to an int, saturating: a float outside the int range must not reach the conversion.
int FloorToInt(float v) {
    // NaN compares false with both limits below, so without this test it would reach the cast,
    // which is undefined for it.
    if (std::isnan(v)) return 0;
    // A double holds the int limits exactly, where a float would round the upper one up. Flooring
    // goes down for negatives too: -0.5 becomes -1.
    const double f = std::floor(static_cast<double>(v));
    if (f <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    if (f >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return static_cast<int>(f);
}

// What removing a buff may leave at least.
float RemovalFloor(AttributeType type) { return type == AttributeType::HP ? 1.0f : 0.0f; }

}  // namespace

const AttributeBlock& Character::Block(AttributeType type) const {
    const int i = static_cast<int>(type);
    if (i < 0 || i >= static_cast<int>(kAttributeCount))
        throw std::out_of_range("attribute index " + std::to_string(i) + " outside HP..ATT");
    const auto& slot = _attributes[static_cast<std::size_t>(i)];
    if (!slot) throw std::out_of_range("attribute " + std::to_string(i) + " read before SetData");
    return *slot;
}

AttributeBlock& Character::MutableBlock(AttributeType type) {
    // Dropping const is sound because this method is itself non-const; both versions thus share
    // one set of checks.
    return const_cast<AttributeBlock&>(static_cast<const Character&>(*this).Block(type));
}

int Character::operator[](AttributeType type) const { return FloorToInt(Block(type).Value()); }

void Character::Set(AttributeType type, int v) { MutableBlock(type).Value(static_cast<float>(v)); }

void Character::SetData(const std::vector<float>& attributes) {
    // With two amounts only the first two blocks are filled and the third stays as it was; surplus
    // amounts are ignored.
    const std::size_t n = std::min(kAttributeCount, attributes.size());
    for (std::size_t i = 0; i < n; ++i) {
        AttributeBlock block;
        block.Init(attributes[i], false);
        _attributes[i] = block;
    }
}

int Character::Source(AttributeType type) const { return FloorToInt(Block(type).Source()); }

void Character::SetSourceBy(AttributeType type, float delta) {
    AttributeBlock& block = MutableBlock(type);
    block.SetSource(std::max(1.0f, block.GetSource() + delta));
}

void Character::SetValueBy(AttributeType type, float delta) {
    AttributeBlock& block = MutableBlock(type);
    // With a raw base of 50 and a raw current of 45, a delta of 10 gives 50 and a delta of -60
    // gives 0.
    block.SetValue(std::max(0.0f, std::min(block.GetValue() + delta, block.GetSource())));
}

int Character::AddModifier(const AttributeCorrectionSet& set) {
    int id = -1;
    std::vector<Modifier> entries;
    for (std::size_t i = 0; i < kAttributeCount; ++i) {
        const auto& correction = set.corrections[i];
        if (!correction || correction->Zero()) continue;
        // The id is drawn at the first non-zero slot, so an all-zero set uses none up.
        if (id < 0) id = IdGenerator::NewID();
        const auto type = static_cast<AttributeType>(i);
        Block(type);  // an attribute not yet filled throws here, before anything was applied
        entries.push_back(Modifier{type, correction});
    }
    if (id < 0) return -1;
    for (const Modifier& m : entries) MutableBlock(m.type).AddCorrection(*m.correction);
    _modifiers.push_back(AttributeModifier{id, std::move(entries)});
    return id;
}

void Character::RemoveModifier(int id) {
    if (id < 0) return;
    auto it = std::find_if(_modifiers.begin(), _modifiers.end(),
                           [id](const AttributeModifier& m) { return m.id == id; });
    if (it == _modifiers.end()) return;
    for (const Modifier& m : it->modifiers) {
        AttributeBlock& block = MutableBlock(m.type);
        block.SubCorrection(*m.correction);
        const float floor = RemovalFloor(m.type);
        // HP set to 20 under a flat bonus of 30 has a raw amount of -10; once the bonus is gone
        // that would show, so 1 is written instead.
        if (block.Value() < floor) block.Value(floor);
    }
    // Erased last, because the loop above still reads the entry; the others keep their order.
    _modifiers.erase(it);
}

std::vector<int> Character::GetAllModifiers() const {
    std::vector<int> ids;
    ids.reserve(_modifiers.size());
    for (const auto& m : _modifiers) ids.push_back(m.id);
    return ids;
}

}  // namespace cq
