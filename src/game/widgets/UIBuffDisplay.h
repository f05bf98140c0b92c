// A buff's icon with the turns it has left: shown while the count is above 0, and blinking along its
// alpha curve once the count is down to `_fadingCount`, so a buff about to run out catches the eye.
//
// Authored fields: "_image" {"ref"} (the Image that blinks), "_fadingAnim" [[seconds, alpha], ...] (one
// blink; it repeats), "_fadingCount".
#pragma once

#include "game/frame/BehaviourEx.h"
#include "game/widgets/KeyedCurve.h"

namespace eng {
class Image;
}

namespace cq {

class UIBuffDisplay final : public BehaviourEx {
public:
    void ReadFields(eng::FieldReader& reader) override;
    void LocalUpdate(float deltaTime) override;

    void SetCount(int count);

    int Count() const { return _count; }
    bool Blinking() const { return _timer >= 0; }
    eng::Image* Picture() const { return _image; }

private:
    eng::Image* _image = nullptr;
    KeyedCurve _fadingAnim;
    int _fadingCount = 1;
    int _count = 0;
    float _timer = -1;
};

}  // namespace cq
