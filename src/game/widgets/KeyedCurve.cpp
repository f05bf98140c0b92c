/*
 * Reads and evaluates piecewise linear curves. Evaluate relies on the ascending key times that
 * Read checks.
 */
#include "game/widgets/KeyedCurve.h"

#include <algorithm>
#include <cmath>

namespace cq {

void KeyedCurve::Read(eng::FieldReader& reader, std::string_view name) {
    const nlohmann::json* raw = reader.Raw(name);
    if (!raw) return;
    // Keys gather in a local list, so a malformed field never leaves half a curve in `_keys`.
    std::vector<Key> keys;
    bool ok = raw->is_array();
    for (std::size_t i = 0; ok && i < raw->size(); ++i) {
        const auto& k = (*raw)[i];
        ok = k.is_array() && k.size() == 2 && k[0].is_number() && k[1].is_number();
        if (!ok) break;
        Key key{k[0].get<float>(), k[1].get<float>()};
        // Equal times are allowed and make a step; at the shared time itself the earlier key's
        // value holds.
        ok = keys.empty() || key.time >= keys.back().time;
        keys.push_back(key);
    }
    if (!ok) return reader.Fail(name, "expected [[seconds, value], ...] with ascending times");
    _keys = std::move(keys);
}

float KeyedCurve::Evaluate(float time) const {
    if (_keys.empty()) return 0;
    if (time <= _keys.front().time) return _keys.front().value;
    for (std::size_t i = 1; i < _keys.size(); ++i) {
        const Key& a = _keys[i - 1];
        const Key& b = _keys[i];
        if (time > b.time) continue;
        const float span = b.time - a.time;
        // Between keys [0, 1] and [2, 5], time 0.5 gives 1 + 4 * 0.5 / 2 = 2.
        return span > 0 ? a.value + (b.value - a.value) * (time - a.time) / span : b.value;
    }
    return _keys.back().value;
}

std::uint8_t KeyedCurve::EvaluateAlpha(float time) const {
    // Clamping comes first because a value above 1 would not fit the byte; 0.5 becomes 128.
    return static_cast<std::uint8_t>(std::lround(std::clamp(Evaluate(time), 0.0f, 1.0f) * 255));
}

}  // namespace cq
