// A burst of short-lived particles for rewards (coins won, a chest opened): coloured dots, a sprite or an
// emoji glyph thrown out from the centre of the object's rectangle, falling, fading and shrinking until
// none is left. Particles draw from the cosmetic random stream, so a burst never moves the rules' draws.
// Under reduced motion nothing flies: the particles stand spread about the centre and fade in 100 ms.
//
// Authored fields: "count", "shape" ("dot", "sprite", "glyph"), "colors" (dots: picked at random),
// "sprite" (a sprite name), "glyph" (text, emoji included), "size" (reference pixels), "direction"
// (degrees, 0 right, -90 up), "spread" (degrees of the cone), "speed" [min, max] (reference pixels a
// second), "gravity" (reference pixels a second squared, down), "lifetime" [min, max] (seconds), "fade"
// (a curve name, or "none"), "endScale" (size at the end of a life), "spin" [min, max] (degrees a second),
// "emitOnEnable" (a burst each time the object becomes active).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/render/Color.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"
#include "engine/ui/Curve.h"

namespace eng {

class ParticleBurst final : public Component {
public:
    enum class Shape { Dot, Sprite, Glyph };

    int count = 12;
    Shape shape = Shape::Dot;
    std::vector<Color> colors{Color::White()};
    std::string sprite;
    std::string glyph;
    float size = 10;
    float direction = -90;
    float spread = 360;
    Vec2 speed{120, 260};
    float gravity = 600;
    Vec2 lifetime{0.5f, 0.8f};
    std::optional<Curve> fade = Curve::Named("linear");
    float endScale = 1;
    Vec2 spin{0, 0};
    bool emitOnEnable = false;

    // Throws `count` particles (or `n`) on top of those still alive.
    void Emit();
    void Emit(int n);
    void Clear() { _particles.clear(); }
    int Alive() const { return static_cast<int>(_particles.size()); }

    void ReadFields(FieldReader& reader) override;

protected:
    void Update() override;
    void Draw(Canvas& canvas) override;

private:
    struct Particle {
        Vec2 position;  // reference pixels from the rectangle's centre
        Vec2 velocity;
        float age = 0;
        float life = 1;
        float rotation = 0;
        float spin = 0;
        Color color;
        bool still = false;  // thrown under reduced motion
    };

    std::vector<Particle> _particles;
    TexturePtr _texture;
    int _lastFrame = -2;  // the frame of the last update, to notice the object coming back
};

}  // namespace eng
