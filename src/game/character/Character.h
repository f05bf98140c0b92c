// A fighting figure's attributes (the hero during a run, each monster in a battle): hit points, defence
// and attack as corrected blocks, plus the temporary modifiers that buffs add and later remove by id.
// Pure arithmetic: whoever changes an attribute raises the matching event.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "game/character/AttributeBlock.h"
#include "game/character/AttributeCorrection.h"
#include "game/frame/Model.h"
#include "game/frame/SharedEnums.h"

namespace cq {

class Character : public Model {
public:
    struct Modifier {
        AttributeType type;
        // The very record of the set that was added; removal subtracts it again.
        std::shared_ptr<AttributeCorrection> correction;
    };
    struct AttributeModifier {
        int id;
        std::vector<Modifier> modifiers;  // one per non-zero slot of the set, in attribute order
    };

    // The corrected current amount, floored. Reading an attribute before SetData filled it, or an index
    // outside HP..ATT, is a programming fault and throws std::out_of_range (as does every accessor below).
    int operator[](AttributeType type) const;
    // Writes the corrected current amount (the raw amount becomes (v - extra) / (1 + factor)); no clamp.
    void Set(AttributeType type, int v);

    bool IsAlive() const { return (*this)[AttributeType::HP] > 0; }

    // Fills the blocks HP, DEF, ATT from the first three amounts (raw base = raw current), uncorrected.
    void SetData(const std::vector<float>& attributes);

    // The corrected base (the current maximum), floored.
    int Source(AttributeType type) const;
    // Raw base += delta, never below 1.
    void SetSourceBy(AttributeType type, float delta);
    // Raw current += delta, kept within 0 .. raw base.
    void SetValueBy(AttributeType type, float delta);

    // Applies every non-zero slot of the set at once; answers the new modifier's id, or -1 when the set
    // was all zero (then nothing is kept).
    int AddModifier(const AttributeCorrectionSet& set);
    // Takes the modifier's corrections back; an attribute left below its floor (HP 1, DEF 0, ATT 0) is
    // raised to it, so losing a buff never kills. Negative or unknown ids do nothing.
    void RemoveModifier(int id);
    // Active modifier ids, oldest first.
    std::vector<int> GetAllModifiers() const;

    // The block itself, for readers that need the raw amounts or the correction.
    const AttributeBlock& Block(AttributeType type) const;

private:
    AttributeBlock& MutableBlock(AttributeType type);

    std::array<std::optional<AttributeBlock>, 3> _attributes;
    std::vector<AttributeModifier> _modifiers;
};

}  // namespace cq
