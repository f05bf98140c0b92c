/*
 * Plays a timed picture effect: Play restarts the clock and shows the object, LocalUpdate advances
 * the clock, and Apply turns the time into opacity and texture offset. The alpha curve's duration
 * sets the length of both.
 */
#include "game/widgets/UIPlayerEffect.h"

#include "engine/scene/FieldReader.h"
#include "engine/ui/ParticleBurst.h"
#include "engine/ui/RawImage.h"

namespace cq {

void UIPlayerEffect::ReadFields(eng::FieldReader& reader) {
    reader.Ref("img", img);
    alphaAnim.Read(reader, "alphaAnim");
    reader.Field("maskStart", maskStart);
    reader.Field("maskEnd", maskEnd);
    reader.Ref("particle", particle);
}

void UIPlayerEffect::Init(ElementPool* pool) {
    BehaviourEx::Init(pool);
    _duration = alphaAnim.Duration();
    // An effect first woken by Play stays shown.
    if (!_playing) Object()->SetActive(false);
}

void UIPlayerEffect::Play() {
    _timer = 0;
    _duration = alphaAnim.Duration();
    _playing = true;
    Object()->SetActive(true);
    Apply(0);
    if (particle) {
        particle->Clear();
        particle->Emit();
    }
}

void UIPlayerEffect::LocalUpdate(float deltaTime) {
    _timer += deltaTime;
    // The clock returns to 0 before Apply runs, so the hidden picture is left in its starting
    // state rather than at maskEnd.
    if (_timer >= _duration) {
        _timer = 0;
        _playing = false;
        Object()->SetActive(false);
    }
    Apply(_timer);
}

void UIPlayerEffect::Apply(float time) {
    if (!img) return;
    img->color.a = alphaAnim.EvaluateAlpha(time);
    // Guards against dividing by a zero duration, which holds the offset at maskStart.
    const float t = _duration > 0 ? time / _duration : 0;
    img->uvRect.x = maskStart.x + (maskEnd.x - maskStart.x) * t;
    img->uvRect.y = maskStart.y + (maskEnd.y - maskStart.y) * t;
}

}  // namespace cq
