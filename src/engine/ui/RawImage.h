// A texture drawn as it is over its object's rectangle (a picture made at run time: a share image, a
// room preview), with a tint and the part of the texture to show.
// Authored: "color" and "uvRect" [x, y, w, h] as fractions of the texture (default the whole of it).
#pragma once

#include "engine/render/Color.h"
#include "engine/render/Rect.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"

namespace eng {

class RawImage final : public Component {
public:
    TexturePtr texture;
    Color color = Color::White();
    Rect uvRect{0, 0, 1, 1};

    void ReadFields(FieldReader& reader) override;

protected:
    void Draw(Canvas& canvas) override;
};

}  // namespace eng
