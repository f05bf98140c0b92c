#include "game/tiles/LootController.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/FieldReader.h"

namespace cq {

void LootController::ReadFields(eng::FieldReader& reader) { reader.Field("size", _size); }

bool LootController::Update(float dt) {
    if (!Popping()) return false;
    _popup = std::min(kPopupSeconds, _popup + dt);
    return true;
}

float LootController::Scale() const {
    const float t = _popup / kPopupSeconds;
    if (t >= 1) return 1;
    // From nothing past full size and back: a small spring.
    return std::sin(t * 2.2f) / std::sin(2.2f);
}

}  // namespace cq
