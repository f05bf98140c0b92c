// The tilt of the floor: as the device leans, the rooms' back walls lean the other way, as if the floor
// were a box held in the hand. Off unless the player turned it on (preference "tilt"); without a sensor
// gravity stays straight down and nothing moves.
#pragma once

#include "engine/core/Vec2.h"
#include "game/frame/BehaviourEx.h"

namespace cq {

class GravityStabler final : public BehaviourEx {
public:
    static constexpr const char* kPreference = "tilt";

    void ReadFields(eng::FieldReader& reader) override;
    void LocalUpdate(float deltaTime) override;

    // -1..1 each way (x: roll, y: pitch); zero while tilting is off.
    eng::Vec2 Tilt() const { return _tilt; }
    // Whether the tilt changed in the last update, so the floor must be drawn again.
    bool Moved() const { return _moved; }

private:
    float _rollAction = 2.5f;   // tilt per g of sideways lean
    float _pitchAction = 2.5f;  // tilt per g of forward lean
    eng::Vec2 _tilt;
    bool _moved = false;
};

}  // namespace cq
