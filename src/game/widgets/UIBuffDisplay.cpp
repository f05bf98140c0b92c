/*
 * Shows a buff while it has turns left and loops its alpha curve when few remain; a negative
 * `_timer` means no blinking.
 */
#include "game/widgets/UIBuffDisplay.h"

#include <cmath>

#include "engine/scene/FieldReader.h"
#include "engine/ui/Image.h"

namespace cq {

void UIBuffDisplay::ReadFields(eng::FieldReader& reader) {
    reader.Ref("_image", _image);
    _fadingAnim.Read(reader, "_fadingAnim");
    reader.Field("_fadingCount", _fadingCount);
}

void UIBuffDisplay::SetCount(int count) {
    _count = count;
    Object()->SetActive(count > 0);
    if (count > _fadingCount) {
        _timer = -1;
        if (_image) _image->color.a = 255;
    } else if (_timer < 0) {
        _timer = 0;
    }
}

void UIBuffDisplay::LocalUpdate(float deltaTime) {
    if (_timer < 0) return;
    _timer += deltaTime;
    const float period = _fadingAnim.Duration();
    // Wraps into one blink: with a period of 0.8, 0.85 becomes 0.05. A zero period would make fmod
    // return NaN.
    _timer = period > 0 ? std::fmod(_timer, period) : 0;
    if (_image) _image->color.a = _fadingAnim.Empty() ? 255 : _fadingAnim.EvaluateAlpha(_timer);
}

}  // namespace cq
