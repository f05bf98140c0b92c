// One attribute of one figure: the raw base (maximum) and current amounts, and the sum of the corrections
// active on it. Everyone outside reads the corrected amounts.
#pragma once

#include "game/character/AttributeCorrection.h"

namespace cq {

class AttributeBlock {
public:
    AttributeBlock() = default;
    AttributeBlock(const AttributeBlock& other) { Reset(other); }
    AttributeBlock& operator=(const AttributeBlock& other) {
        Reset(other);
        return *this;
    }

    // Takes over another block's raw amounts and correction.
    void Reset(const AttributeBlock& other);
    // Sets the raw base, and the raw current amount to the same unless `keepvalue`.
    void Init(float source, bool keepvalue);

    // Raw amounts: no correction, no clamp.
    void SetSource(float source) { _source = source; }
    float GetSource() const { return _source; }
    void SetValue(float value) { _value = value; }
    float GetValue() const { return _value; }

    // Corrected base: extra + source * (1 + factor).
    float Source() const { return _correction.Value(_source); }
    // Corrected current amount: extra + value * (1 + factor).
    float Value() const { return _correction.Value(_value); }
    // Stores the raw amount that corrects to `value`. While the factor is -1 every raw amount corrects to
    // the same thing, so nothing is written rather than a raw amount of infinity.
    void Value(float value);
    explicit operator float() const { return Value(); }

    void AddCorrection(const AttributeCorrection& c) { _correction.Add(c); }
    void SubCorrection(const AttributeCorrection& c) { _correction.Sub(c); }
    const AttributeCorrection& Correction() const { return _correction; }

private:
    float _source = 0.0f;
    float _value = 0.0f;
    AttributeCorrection _correction;
};

}  // namespace cq
