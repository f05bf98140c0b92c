// A volume over time, authored as keys [[time, value], ...] in ascending time and read between them
// piecewise linearly; before the first key it holds the first value, after the last key the last.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace cq {

class VolumeCurve final {
public:
    VolumeCurve() = default;
    explicit VolumeCurve(std::vector<std::pair<float, float>> keys) : _keys(std::move(keys)) {}

    // False, with the reason in `why`, for anything but a non-empty array of [time, value] pairs whose
    // times do not go back.
    static bool Read(const nlohmann::json& data, VolumeCurve& curve, std::string& why);

    float Evaluate(float time) const;
    // The time of the last key; 0 for an empty curve.
    float Length() const { return _keys.empty() ? 0 : _keys.back().first; }

private:
    std::vector<std::pair<float, float>> _keys;
};

}  // namespace cq
