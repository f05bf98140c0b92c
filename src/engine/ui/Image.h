// A filled, optionally rounded rectangle, or a sprite (stretched, or as a nine-slice frame when it has
// borders), over its object's rectangle, tinted by `color`. `fillAmount` shows only part of it for gauges.
// Authored: "color", "radius", "sprite" (a name, looked up through Sprites), "border" [left, top, right,
// bottom] in texture pixels, "fillAmount" (0..1), "fillMethod" and "preserveAspect" (the sprite at the
// largest size that fits, centred, rather than stretched: icons).
#pragma once

#include <string>

#include "engine/render/Color.h"
#include "engine/render/Rect.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"

namespace eng {

class Image final : public Component {
public:
    // How a partial fill grows: from the left edge, or from the bottom edge.
    enum class FillMethod { Horizontal, Vertical };

    Color color = Color::White();
    float radius = 0;  // reference pixels
    TexturePtr sprite;
    Borders border;
    float fillAmount = 1;
    FillMethod fillMethod = FillMethod::Horizontal;
    bool preserveAspect = false;

    void ReadFields(FieldReader& reader) override;
    // The name the sprite was authored with ("" when set by code).
    const std::string& SpriteName() const { return _spriteName; }
    // Sets the sprite by name through Sprites (null when unknown).
    void SetSprite(const std::string& name);

protected:
    void Awake() override;
    void Draw(Canvas& canvas) override;

private:
    std::string _spriteName;
};

}  // namespace eng
