#include "game/tiles/GravityStabler.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/FieldReader.h"

namespace cq {

void GravityStabler::ReadFields(eng::FieldReader& reader) {
    reader.Field("_rollAction", _rollAction);
    reader.Field("_pitchAction", _pitchAction);
}

void GravityStabler::LocalUpdate(float deltaTime) {
    eng::Vec2 want;
    if (eng::Preferences::GetInt(kPreference, 0) != 0) {
        // Held upright the device reads (0, -1, 0): leaning moves x (roll) and z (pitch) away from 0.
        const eng::Vec3 g = eng::Input::Instance().Gravity();
        want = {std::clamp(-g.x * _rollAction, -1.0f, 1.0f), std::clamp(g.z * _pitchAction, -1.0f, 1.0f)};
    }
    // Eased, so a shaking hand does not shake the rooms.
    const float k = std::min(1.0f, deltaTime * 8);
    const eng::Vec2 next{_tilt.x + (want.x - _tilt.x) * k, _tilt.y + (want.y - _tilt.y) * k};
    auto settle = [](float v, float target) { return std::fabs(v - target) < 0.002f ? target : v; };
    const eng::Vec2 settled{settle(next.x, want.x), settle(next.y, want.y)};
    _moved = settled.x != _tilt.x || settled.y != _tilt.y;
    _tilt = settled;
}

}  // namespace cq
