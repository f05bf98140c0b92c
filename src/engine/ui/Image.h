// A filled, optionally rounded rectangle (or a sprite, when one is set) over its object's rectangle.
#pragma once

#include "engine/render/Color.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"

namespace eng {

class Image final : public Component {
public:
    Color color = Color::White();
    float radius = 0;
    TexturePtr sprite;

    void ReadFields(FieldReader& reader) override;

protected:
    void Draw(Canvas& canvas) override;
};

}  // namespace eng
