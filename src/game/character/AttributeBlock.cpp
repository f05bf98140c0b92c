/*
 * Keeps raw amounts apart from their correction, so corrections can come and go without rewriting
 * the amounts.
 */
#include "game/character/AttributeBlock.h"

namespace cq {

void AttributeBlock::Reset(const AttributeBlock& other) {
    _source = other._source;
    _value = other._value;
    _correction.SetExtra(other._correction.Extra());
    _correction.SetFactor(other._correction.Factor());
}

void AttributeBlock::Init(float source, bool keepvalue) {
    _source = source;
    if (!keepvalue) _value = source;
}

void AttributeBlock::Value(float value) {
    if (_correction.Factor() <= -1.0f) return;
    // With extra 2 and factor 0.5, storing 11 keeps a raw 6.
    _value = _correction.InverseValue(value);
}

}  // namespace cq
