// A scroll view that scrolls itself (the credits): on when created, off while the player drags it (and
// while the fling of a drag still carries it), on again afterwards. Each frame the normalized position
// moves by the speed over the content's length in every direction the view scrolls in, and wraps past
// either end, so the content loops both ways.
//
// Authored fields: "scrollView" {"ref"} ScrollView, "autoScrollSpeed" (content units a second; negative
// scrolls back).
#pragma once

#include "game/frame/BehaviourEx.h"

namespace eng {
class ScrollView;
}

namespace cq {

class UIAutoScrollRect final : public BehaviourEx {
public:
    void ReadFields(eng::FieldReader& reader) override;
    void Init(ElementPool* pool) override;
    void LocalUpdate(float deltaTime) override;

    bool IsAutoScrolling() const { return _autoScrolling; }
    // The position `from` moved by `delta`, wrapped into 0..1 (a position below 0 gains 1, one above 1
    // loses 1).
    static float Advance(float from, float delta);

private:
    eng::ScrollView* scrollView = nullptr;
    float autoScrollSpeed = 30.0f;
    bool _autoScrolling = false;
};

}  // namespace cq
