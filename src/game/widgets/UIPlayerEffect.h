// A short screen effect over the hero's portrait (a flash when hit, a glow when healed): the picture's
// opacity follows an alpha curve while its texture offset slides from `maskStart` to `maskEnd`, with an
// optional particle burst. Hidden when it is not playing.
//
// Authored fields: "img" {"ref"} (the RawImage; the screen gives it the hero's picture), "alphaAnim"
// [[seconds, alpha], ...] (its last key ends the effect), "maskStart", "maskEnd" [x, y] (texture offsets
// as fractions of the picture; equal ones leave the picture still), "particle" {"ref"} (optional
// ParticleBurst).
#pragma once

#include "engine/core/Vec2.h"
#include "game/frame/BehaviourEx.h"
#include "game/widgets/KeyedCurve.h"

namespace eng {
class ParticleBurst;
class RawImage;
}  // namespace eng

namespace cq {

class UIPlayerEffect final : public BehaviourEx {
public:
    eng::RawImage* img = nullptr;
    KeyedCurve alphaAnim;
    eng::Vec2 maskStart;
    eng::Vec2 maskEnd;
    eng::ParticleBurst* particle = nullptr;

    void ReadFields(eng::FieldReader& reader) override;
    void Init(ElementPool* pool) override;
    void LocalUpdate(float deltaTime) override;

    void Play();

    bool Playing() const { return _playing; }

private:
    void Apply(float time);

    float _duration = 0;
    float _timer = 0;
    bool _playing = false;
};

}  // namespace cq
