/*
 * Shows a number and queues a pooled pop-up for each non-zero change to it. Change only appends to
 * the queue; LocalUpdate counts the waits down, fetches an effect from the pool and hands it the
 * delta through BeginEffect. From then on the effect runs by itself until its animator reports the
 * end of a state.
 */
#include "game/widgets/UINumberChart.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/scene/FieldReader.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Text.h"
#include "game/assets/PoolManager.h"
#include "game/widgets/UiPoint.h"

namespace cq {

void UINumberChangeEffect::ReadFields(eng::FieldReader& reader) {
    reader.Ref("anim", anim);
    reader.Ref("text", text);
}

void UINumberChangeEffect::Init(ElementPool* pool) {
    BehaviourEx::Init(pool);
    Object()->localRotation = 0;
    Object()->localScale = {1, 1};
    if (anim) {
        anim->SetEnabled(false);
        // A non-zero id means the listener is already there, so a repeated Init does not add a
        // second one.
        if (!_endListener)
            _endListener = anim->AddStateEndListener([this](const std::string&) { RecycleOrDestroy(); });
    }
    if (text) text->text.clear();
}

void UINumberChangeEffect::BeginEffect(int number, eng::GameObject* parent, eng::GameObject* anchor) {
    Object()->SetParent(parent);
    Object()->localPosition = {};
    // Comes after SetParent, because the shift is worked out in the new parent's space.
    if (anchor) PlaceAtUiPoint(Object(), UiPointOf(anchor));
    if (text) text->text = number < 0 ? std::to_string(number) : "+" + std::to_string(number);
    if (anim) {
        anim->SetEnabled(true);
        anim->Play(number < 0 ? "go_down_effect" : "go_up_effect");
    }
}

void UINumberChart::ReadFields(eng::FieldReader& reader) {
    reader.Ref("output", output);
    reader.Field("delay", delay);
    reader.Field("timeCollisionDelay", timeCollisionDelay);
    reader.RefObject("animParent", animParent);
}

void UINumberChart::Change(int value, int delta) {
    if (output) output->text = std::to_string(value);
    // The wait grows with the number of pop-ups still queued: with a delay of 0 and a
    // timeCollisionDelay of 0.15, three changes in one frame wait 0, 0.15 and 0.3 seconds.
    if (delta != 0)
        _animTime.push_back({delay + timeCollisionDelay * static_cast<float>(_animTime.size()), delta, eng::Time::FrameCount()});
}

void UINumberChart::LocalUpdate(float deltaTime) {
    const int frame = eng::Time::FrameCount();
    // If the last update was in frame 10 and this is frame 15, an entry queued in frame 10 is
    // dropped and one from frame 12 stays.
    if (_lastFrame >= 0 && frame - _lastFrame > 1) {
        const int hiddenAt = _lastFrame;
        _animTime.erase(std::remove_if(_animTime.begin(), _animTime.end(), [hiddenAt](const Anim& a) { return a.frame <= hiddenAt; }),
                        _animTime.end());
    }
    _lastFrame = frame;
    for (auto it = _animTime.begin(); it != _animTime.end();) {
        it->delay -= deltaTime;
        if (it->delay > 0) {
            ++it;
            continue;
        }
        PoolManager* pools = PoolManager::Instance();
        if (auto* effect = pools ? pools->GetBehaviour<UINumberChangeEffect>(kPoolName) : nullptr) {
            eng::GameObject* anchor = output ? output->Object() : Object();
            effect->BeginEffect(it->value, animParent ? animParent : anchor, anchor);
        }
        // The entry goes even when no effect could be had, so a missing pool costs the pop-up but
        // never blocks the queue.
        it = _animTime.erase(it);
    }
}

}  // namespace cq
