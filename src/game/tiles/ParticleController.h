// A short pooled effect at a room (the smoke of a door that opens): puffs that drift out and fade. Taken
// from the pool named after the effect, it restarts; after `duration` seconds it goes back to its pool.
#pragma once

#include <vector>

#include "engine/core/Vec2.h"
#include "engine/render/Color.h"
#include "engine/render/Rect.h"
#include "game/frame/BehaviourEx.h"

namespace cq {

class ParticleController final : public BehaviourEx {
public:
    void ReadFields(eng::FieldReader& reader) override;
    void Init(ElementPool* pool) override;
    void LocalUpdate(float deltaTime) override;

    // Where the effect plays: a room's rectangle in screen pixels.
    void Place(const eng::Rect& room) { _room = room; }
    // Above the floor, below the interface.
    int DrawOrder() const override { return -90; }

protected:
    void Draw(eng::Canvas& canvas) override;

private:
    struct Puff {
        eng::Vec2 from;  // in room sides from the room's bottom centre
        eng::Vec2 drift;
        float size;
    };
    int particles = 10;
    float duration = 0.6f;
    static constexpr eng::Color colour = eng::Color::Rgb(0xB8AFA4);
    float _timer = 0;
    eng::Rect _room;
    std::vector<Puff> _puffs;
};

}  // namespace cq
