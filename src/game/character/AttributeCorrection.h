// Linear corrections of a figure's attributes: one correction scales an amount by (1 + factor) and then
// offsets it by extra; a correction set holds one per attribute and is what buffs hand to a Character.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "game/frame/SharedEnums.h"

namespace cq {

class AttributeCorrection {
public:
    AttributeCorrection() = default;
    AttributeCorrection(const AttributeCorrection&) = default;
    AttributeCorrection& operator=(const AttributeCorrection&) = default;

    float Extra() const { return _extra; }
    void SetExtra(float extra) { _extra = extra; }
    float Factor() const { return _factor; }
    // Clamped at -1, so the multiplier 1 + factor never turns an amount negative.
    void SetFactor(float factor);

    // The corrected amount of a raw one: extra + (1 + factor) * v.
    float Value(float v) const { return _extra + (1.0f + _factor) * v; }
    // The raw amount that corrects to v. Meaningless when the factor is -1 (every raw amount corrects to
    // extra); callers that store the result check that case first.
    float InverseValue(float v) const { return (v - _extra) / (1.0f + _factor); }
    // The correction read as a share of v (no 1 added): factor * v + extra, e.g. the part of the damage
    // that a bleeding figure loses again.
    float Evalute(float v) const { return _factor * v + _extra; }

    void Add(const AttributeCorrection& other);
    void Sub(const AttributeCorrection& other);

    // True when both parts are zero; such a correction changes nothing and is not worth a modifier.
    bool Zero() const;

private:
    float _extra = 0.0f;
    float _factor = 0.0f;
};

class AttributeCorrectionSet {
public:
    // Slot i gets extras[i] and then factors[i] (clamped). Either list may be empty; a list longer than the
    // three attributes is a programming fault and throws std::invalid_argument.
    explicit AttributeCorrectionSet(const std::vector<float>& extras = {}, const std::vector<float>& factors = {});

    // The slot of an attribute, made as a zero correction if it is empty. An index outside HP..ATT throws
    // std::out_of_range.
    AttributeCorrection& operator[](AttributeType type);

    // Shared, not copied: a Character's modifier keeps the very records it added, and copies of the set
    // share them too.
    std::array<std::shared_ptr<AttributeCorrection>, 3> corrections;
};

}  // namespace cq
