#include "game/widgets/UIBuffDisplay.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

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
        SetAlpha(1);
    } else if (_timer < 0) {
        _timer = 0;
    }
}

void UIBuffDisplay::LocalUpdate(float deltaTime) {
    if (_timer < 0) return;
    _timer += deltaTime;
    const float period = _fadingAnim.Duration();
    _timer = period > 0 ? std::fmod(_timer, period) : 0;
    SetAlpha(_fadingAnim.Empty() ? 1 : _fadingAnim.Evaluate(_timer));
}

void UIBuffDisplay::SetAlpha(float alpha) {
    if (_image) _image->color.a = static_cast<std::uint8_t>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255));
}

}  // namespace cq
