// A curve drawn by [seconds, value] keys, piecewise linear, for the widgets whose authored motion runs
// over real time (the buff icon's blink, the screen effects' alpha, the flying icon's sideways bend).
// Before the first key it holds the first value, after the last key the last one.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/scene/FieldReader.h"

namespace cq {

class KeyedCurve final {
public:
    struct Key {
        float time = 0;
        float value = 0;
    };

    KeyedCurve() = default;
    explicit KeyedCurve(std::vector<Key> keys) : _keys(std::move(keys)) {}

    // [[t, v], ...] with ascending times; a malformed field is reported and leaves the curve empty.
    void Read(eng::FieldReader& reader, std::string_view name);

    // 0 for an empty curve.
    float Evaluate(float time) const;
    // The value as an opacity byte (0..1 mapped to 0..255, clamped), for the curves that fade pictures.
    std::uint8_t EvaluateAlpha(float time) const;
    // The time of the last key (0 for an empty curve).
    float Duration() const { return _keys.empty() ? 0 : _keys.back().time; }
    bool Empty() const { return _keys.empty(); }

private:
    std::vector<Key> _keys;
};

}  // namespace cq
