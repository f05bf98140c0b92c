// Where a piece of interface sits: anchors as fractions of its parent's rectangle (or of the screen at
// the top) and pixel offsets from them, so layouts follow the window as it resizes.
#pragma once

#include "engine/core/Vec2.h"
#include "engine/render/Rect.h"
#include "engine/scene/Component.h"

namespace eng {

class RectTransform final : public Component {
public:
    Vec2 anchorMin{0, 0};
    Vec2 anchorMax{1, 1};
    Vec2 offsetMin{0, 0};
    Vec2 offsetMax{0, 0};

    void ReadFields(FieldReader& reader) override;

    // The rectangle on a screen of `screen` pixels.
    Rect ScreenRect(Vec2 screen) const;
    // The rectangle of the object's nearest RectTransform, or the whole screen.
    static Rect RectOf(const GameObject* object, Vec2 screen);
};

}  // namespace eng
