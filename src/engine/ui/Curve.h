// How an animation's progress runs over its normalised time: the named easings and curves drawn by keys
// (piecewise linear between [time, value] points), shared by the animator and the particle bursts.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace eng {

class Curve final {
public:
    enum class Kind { Linear, EaseIn, EaseOut, EaseInOut, Keyed };
    struct Key {
        float time = 0;
        float value = 0;
    };

    Curve() = default;
    // "linear", "easeIn", "easeOut" or "easeInOut"; none for any other name.
    static std::optional<Curve> Named(std::string_view name);
    // Keys in ascending time; before the first key the curve holds its value, after the last likewise.
    static Curve Keyed(std::vector<Key> keys);

    // `t` is clamped to [0, 1].
    float Evaluate(float t) const;
    Kind GetKind() const { return _kind; }

private:
    Kind _kind = Kind::Linear;
    std::vector<Key> _keys;
};

}  // namespace eng
