/*
 * Turns normalised time into progress, by a cubic formula for the named easings or by
 * interpolation between keys.
 */
#include "engine/ui/Curve.h"

#include <algorithm>

namespace eng {

std::optional<Curve> Curve::Named(std::string_view name) {
    Curve c;
    if (name == "linear") c._kind = Kind::Linear;
    else if (name == "easeIn") c._kind = Kind::EaseIn;
    else if (name == "easeOut") c._kind = Kind::EaseOut;
    else if (name == "easeInOut") c._kind = Kind::EaseInOut;
    else return std::nullopt;
    return c;
}

Curve Curve::Keyed(std::vector<Key> keys) {
    Curve c;
    c._kind = Kind::Keyed;
    c._keys = std::move(keys);
    return c;
}

float Curve::Evaluate(float t) const {
    t = std::clamp(t, 0.0f, 1.0f);
    // Cubic easings: soft enough for panels, quick enough to read as a response to the touch.
    switch (_kind) {
    case Kind::Linear: return t;
    case Kind::EaseIn: return t * t * t;
    case Kind::EaseOut: {
        float u = 1 - t;
        return 1 - u * u * u;
    }
    case Kind::EaseInOut: {
        // Two mirrored halves that meet at 0.5: t = 0.25 gives 0.0625 and t = 0.75 gives 0.9375.
        if (t < 0.5f) return 4 * t * t * t;
        float u = -2 * t + 2;
        return 1 - u * u * u / 2;
    }
    case Kind::Keyed: break;
    }
    if (_keys.empty()) return t;
    if (t <= _keys.front().time) return _keys.front().value;
    // Finds the first key at or after t, which relies on ascending times. With keys [0, 0], [0.5,
    // 1], [1, 0], t = 0.75 falls in the last span and gives 1 - 0.25 / 0.5 = 0.5.
    for (std::size_t i = 1; i < _keys.size(); ++i) {
        const Key& b = _keys[i];
        if (t > b.time) continue;
        const Key& a = _keys[i - 1];
        float span = b.time - a.time;
        return span <= 0 ? b.value : a.value + (b.value - a.value) * (t - a.time) / span;
    }
    return _keys.back().value;
}

}  // namespace eng
