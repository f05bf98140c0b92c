/*
 * Plays one burst of puffs: Init scatters them and restarts the clock, LocalUpdate runs it out and
 * gives the object up, and Draw works out each puff from the elapsed share of the duration.
 * Positions and sizes are kept in room sides, so the burst scales with the rectangle set by Place,
 * and nothing is drawn until that has a width.
 */
#include "game/tiles/ParticleController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/render/Canvas.h"
#include "engine/scene/FieldReader.h"

namespace cq {

void ParticleController::ReadFields(eng::FieldReader& reader) {
    reader.Field("particles", particles);
    reader.Field("duration", duration);
}

void ParticleController::Init(ElementPool* pool) {
    BehaviourEx::Init(pool);
    _timer = 0;
    // A reused object still holds its last burst, which would otherwise be drawn along with the
    // new one.
    _puffs.clear();
    // Along the door's foot, drifting out and up.
    for (int i = 0; i < particles; ++i) {
        const float across = eng::CosmeticRandom::Range(-0.42f, 0.42f);
        _puffs.push_back({{across, -eng::CosmeticRandom::Range(0.0f, 0.5f)},
                          {across * 0.6f, -eng::CosmeticRandom::Range(0.1f, 0.35f)},
                          eng::CosmeticRandom::Range(0.12f, 0.24f)});
    }
}

void ParticleController::LocalUpdate(float deltaTime) {
    _timer += deltaTime;
    if (_timer >= duration) RecycleOrDestroy();
}

void ParticleController::Draw(eng::Canvas& canvas) {
    if (_room.w <= 0 || duration <= 0) return;
    const float t = std::clamp(_timer / duration, 0.0f, 1.0f);
    const float s = _room.w;
    const eng::Vec2 base{_room.x + s / 2, _room.Bottom()};
    // Fades with the square of the time left: 150 at the start, 37 halfway, 0 at the end.
    const auto alpha = static_cast<std::uint8_t>(150 * (1 - t) * (1 - t));
    for (const Puff& p : _puffs) {
        const float grow = p.size * s * (0.6f + 0.8f * t);
        const eng::Vec2 at{base.x + (p.from.x + p.drift.x * t) * s, base.y + (p.from.y + p.drift.y * t) * s};
        canvas.FillRoundedRect({at.x - grow / 2, at.y - grow / 2, grow, grow}, grow / 2, {colour.r, colour.g, colour.b, alpha});
    }
}

}  // namespace cq
