// A number that shows its value at once and throws a floating signed number for every change: the
// pop-ups come from the "numberChange" pool, and changes in the same frame leave one after another.
//
// UINumberChart authored fields: "output" {"ref"} (the Text), "delay" (seconds before the first pop-up),
// "timeCollisionDelay" (seconds between pop-ups of one burst), "animParent" {"ref"} (optional: where
// the pop-ups fly; the text's own object without it).
// UINumberChangeEffect authored fields: "anim" {"ref"} (Animator with "go_up_effect" and
// "go_down_effect"), "text" {"ref"}. The effect goes back to its pool when its state ends.
#pragma once

#include <string>
#include <vector>

#include "game/frame/BehaviourEx.h"

namespace eng {
class Animator;
class GameObject;
class Text;
}  // namespace eng

namespace cq {

class UINumberChangeEffect final : public BehaviourEx {
public:
    eng::Animator* anim = nullptr;
    eng::Text* text = nullptr;

    void ReadFields(eng::FieldReader& reader) override;
    void Init(ElementPool* pool) override;

    // Moves under `parent`, over the centre of `anchor`, and rises ("+n") or falls (n < 0).
    void BeginEffect(int number, eng::GameObject* parent, eng::GameObject* anchor);

private:
    int _endListener = 0;
};

class UINumberChart final : public BehaviourEx {
public:
    struct Anim {
        float delay = 0;
        int value = 0;
        int frame = 0;  // when it was queued
    };

    static constexpr const char* kPoolName = "numberChange";

    eng::Text* output = nullptr;
    float delay = 0;
    float timeCollisionDelay = 0.15f;
    eng::GameObject* animParent = nullptr;

    void ReadFields(eng::FieldReader& reader) override;
    void LocalUpdate(float deltaTime) override;

    // Shows `value`; a non-zero `delta` queues its pop-up.
    void Change(int value, int delta);

    const std::vector<Anim>& Pending() const { return _animTime; }

private:
    std::vector<Anim> _animTime;
    // The frame of the last update: a gap means the chart was hidden, which forgets what waited.
    int _lastFrame = -1;
};

}  // namespace cq
