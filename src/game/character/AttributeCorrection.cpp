/*
 * Combines corrections by summing their extras and factors, and builds the per-attribute sets.
 * Every factor written here passes through the same clamp, while slots of a set stay null until
 * something needs them.
 */
#include "game/character/AttributeCorrection.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace cq {

namespace {

// Factors of -0.75 and -0.5 sum to -1.25 and are held at -1, a multiplier of 0.
float ClampFactor(float factor) { return std::max(-1.0f, factor); }

std::size_t SlotIndex(AttributeType type) {
    const int i = static_cast<int>(type);
    if (i < 0 || i >= static_cast<int>(AttributeType::Count))
        throw std::out_of_range("attribute index " + std::to_string(i) + " outside HP..ATT");
    return static_cast<std::size_t>(i);
}

}  // namespace

void AttributeCorrection::SetFactor(float factor) { _factor = ClampFactor(factor); }

void AttributeCorrection::Add(const AttributeCorrection& other) {
    _extra += other._extra;
    _factor = ClampFactor(_factor + other._factor);
}

void AttributeCorrection::Sub(const AttributeCorrection& other) {
    _extra -= other._extra;
    _factor = ClampFactor(_factor - other._factor);
}

bool AttributeCorrection::Zero() const {
    // The tolerance is the smallest positive float, so in practice only true zeros pass.
    constexpr float epsilon = std::numeric_limits<float>::denorm_min();
    return std::fabs(_extra) <= epsilon && std::fabs(_factor) <= epsilon;
}

AttributeCorrectionSet::AttributeCorrectionSet(const std::vector<float>& extras, const std::vector<float>& factors) {
    if (extras.size() > corrections.size() || factors.size() > corrections.size())
        throw std::invalid_argument("a correction set holds at most three attributes (HP, DEF, ATT)");
    for (std::size_t i = 0; i < extras.size(); ++i) {
        corrections[i] = std::make_shared<AttributeCorrection>();
        corrections[i]->SetExtra(extras[i]);
    }
    for (std::size_t i = 0; i < factors.size(); ++i) {
        // Slots already made for an extra are kept. Extras {5} with factors {0, 0.5} fill slot 0
        // with 5 and 0, slot 1 with 0 and 0.5, and leave slot 2 null.
        if (!corrections[i]) corrections[i] = std::make_shared<AttributeCorrection>();
        corrections[i]->SetFactor(factors[i]);
    }
}

AttributeCorrection& AttributeCorrectionSet::operator[](AttributeType type) {
    auto& slot = corrections[SlotIndex(type)];
    if (!slot) slot = std::make_shared<AttributeCorrection>();
    return *slot;
}

}  // namespace cq
