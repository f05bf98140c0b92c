/*
 * Checks authored volume keys and interpolates between them. Evaluate relies on the ascending
 * times that Read enforces, since it takes the first key at or after the given time as the end of
 * the segment.
 */
#include "game/audio/VolumeCurve.h"

#include <cmath>

namespace cq {

bool VolumeCurve::Read(const nlohmann::json& data, VolumeCurve& curve, std::string& why) {
    if (!data.is_array() || data.empty()) {
        why = "must be a non-empty array of [time, value] keys";
        return false;
    }
    std::vector<std::pair<float, float>> keys;
    for (size_t i = 0; i < data.size(); ++i) {
        const auto& k = data[i];
        if (!k.is_array() || k.size() != 2 || !k[0].is_number() || !k[1].is_number()) {
            why = "key " + std::to_string(i) + " is not a [time, value] pair of numbers";
            return false;
        }
        float t = k[0].get<float>(), v = k[1].get<float>();
        // Equal times are allowed and form a step: with [0, 1], [1, 1], [1, 0] the value at time 1
        // is still 1, and just after it 0.
        if (!std::isfinite(t) || !std::isfinite(v) || t < 0 || (!keys.empty() && t < keys.back().first)) {
            why = "key " + std::to_string(i) + " has a time that is negative or earlier than the key before it";
            return false;
        }
        keys.emplace_back(t, v);
    }
    // Assigned only once all keys have passed, so a failed read leaves the caller's curve as it
    // was.
    curve = VolumeCurve(std::move(keys));
    return true;
}

float VolumeCurve::Evaluate(float time) const {
    if (_keys.empty()) return 1;
    if (time <= _keys.front().first) return _keys.front().second;
    for (size_t i = 1; i < _keys.size(); ++i) {
        const auto& [t1, v1] = _keys[i];
        if (time <= t1) {
            const auto& [t0, v0] = _keys[i - 1];
            // With keys [0, 0] and [2, 1], time 0.5 gives 0 + 1 * 0.5 / 2 = 0.25.
            return t1 > t0 ? v0 + (v1 - v0) * (time - t0) / (t1 - t0) : v1;
        }
    }
    return _keys.back().second;
}

}  // namespace cq
