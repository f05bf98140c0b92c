/*
 * Simulates and draws a burst of particles in reference pixels around the centre of the object's
 * rectangle. Emit gives each particle its random start values, Update moves and ages it and
 * removes it when its life is over, and Draw turns age into size and opacity and scales the result
 * to the canvas. The values checked while reading fields are ones the later steps lean on: a life
 * above zero, at least one colour and a bounded count.
 */
#include "engine/ui/ParticleBurst.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Canvas.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/UiFields.h"
#include "engine/ui/UiSettings.h"

namespace eng {
namespace {

// A reward burst is a handful of particles; more is a content mistake, not an effect.
constexpr int kMaxParticles = 500;
constexpr float kPi = 3.14159265f;
// Under reduced motion a burst is a 100 ms fade of particles placed where 0.15 s of flight would take them.
constexpr float kStillSeconds = 0.1f;
constexpr float kStillSpread = 0.15f;

// A single number sets both ends, so 200 reads as [200, 200]. A value of another shape is reported
// and leaves the range as it was.
void ReadRange(FieldReader& reader, const char* name, Vec2& range) {
    if (!reader.Has(name)) return;
    const auto* j = reader.Raw(name);
    if (j->is_number()) range = {j->get<float>(), j->get<float>()};
    else if (j->is_array() && j->size() == 2 && (*j)[0].is_number() && (*j)[1].is_number())
        range = {(*j)[0].get<float>(), (*j)[1].get<float>()};
    else return reader.Fail(name, "expected a number or [min, max]");
    if (range.x > range.y) reader.Fail(name, "the minimum is above the maximum");
}

}  // namespace

void ParticleBurst::ReadFields(FieldReader& reader) {
    reader.Field("count", count);
    if (count < 0 || count > kMaxParticles) reader.Fail("count", "expected 0 to " + std::to_string(kMaxParticles));
    std::string shapeName;
    reader.Field("shape", shapeName);
    if (shapeName == "sprite") shape = Shape::Sprite;
    else if (shapeName == "glyph") shape = Shape::Glyph;
    else if (!shapeName.empty() && shapeName != "dot") reader.Fail("shape", "expected dot, sprite or glyph");
    if (const auto* list = reader.Raw("colors")) {
        colors.clear();
        for (std::size_t i = 0; list->is_array() && i < list->size(); ++i) {
            auto c = (*list)[i].is_string() ? Color::Parse((*list)[i].get<std::string>()) : std::nullopt;
            if (c) colors.push_back(*c);
            else reader.Fail("colors[" + std::to_string(i) + "]", "expected a colour such as \"#ffd34d\"");
        }
        if (!list->is_array() || list->empty()) reader.Fail("colors", "expected [\"#rrggbb\", ...]");
        // Emit picks a colour by index, so the list must never be left empty, even when every
        // authored entry was refused.
        if (colors.empty()) colors.push_back(Color::White());
    }
    reader.Field("sprite", sprite);
    reader.Field("glyph", glyph);
    if (shape == Shape::Sprite && sprite.empty()) reader.Fail("sprite", "a sprite burst names its sprite");
    if (shape == Shape::Glyph && glyph.empty()) reader.Fail("glyph", "a glyph burst names its glyph");
    reader.Field("size", size);
    if (size <= 0) reader.Fail("size", "expected reference pixels above 0");
    reader.Field("direction", direction);
    reader.Field("spread", spread);
    ReadRange(reader, "speed", speed);
    reader.Field("gravity", gravity);
    ReadRange(reader, "lifetime", lifetime);
    // Draw divides age by life, so even the shortest life has to be above zero.
    if (lifetime.x <= 0) reader.Fail("lifetime", "expected seconds above 0");
    std::string fadeName;
    reader.Field("fade", fadeName);
    // An empty fade means full opacity for the whole life. The assignment inside the condition is
    // intended: an unknown name yields no curve, which is what gets reported.
    if (fadeName == "none") fade.reset();
    else if (!fadeName.empty() && !(fade = Curve::Named(fadeName)))
        reader.Fail("fade", "expected none, linear, easeIn, easeOut or easeInOut");
    reader.Field("endScale", endScale);
    if (endScale < 0) reader.Fail("endScale", "expected 0 or more");
    ReadRange(reader, "spin", spin);
    reader.Field("emitOnEnable", emitOnEnable);
}

void ParticleBurst::Emit() { Emit(count); }

void ParticleBurst::Emit(int n) {
    // The cap counts living particles, not only this call: with 490 alive, a request for 20 throws
    // 10. A negative request throws none.
    n = std::clamp(n, 0, kMaxParticles - Alive());
    for (int i = 0; i < n; ++i) {
        Particle p;
        // Half of the cone lies on each side of the direction: -90 with a spread of 60 gives
        // angles from -120 to -60 degrees. Since y grows downwards, a negative sine flies up.
        float angle = (direction + CosmeticRandom::Range(-spread / 2, spread / 2)) * kPi / 180;
        float v = CosmeticRandom::Range(speed.x, speed.y);
        p.velocity = {std::cos(angle) * v, std::sin(angle) * v};
        p.life = CosmeticRandom::Range(lifetime.x, lifetime.y);
        p.spin = CosmeticRandom::Range(spin.x, spin.y);
        // This needs a colour in the list and an integer Range that leaves out its upper end, or
        // the index would run past the last colour.
        p.color = colors[static_cast<std::size_t>(CosmeticRandom::Range(0, static_cast<int>(colors.size())))];
        // Comes after the random draws, so a burst takes the same number of them with or without
        // reduced motion. A particle thrown at 200 pixels a second stands 30 pixels from the
        // centre.
        if (UiSettings::ReduceMotion()) {
            // Nothing flies: the burst shows where its particles would be a moment later, and fades.
            p.position = {p.velocity.x * kStillSpread, p.velocity.y * kStillSpread};
            p.velocity = {0, 0};
            p.life = kStillSeconds;
            p.spin = 0;
            p.still = true;
        }
        _particles.push_back(p);
    }
}

void ParticleBurst::Update() {
    int frame = Time::FrameCount();
    // Consecutive updates differ by one frame, so a larger gap means updates had stopped, as when
    // the object was inactive. The starting value of -2 makes the first update count as a return
    // even at frame 0. Particles left from before the gap are dropped first.
    if (frame - _lastFrame > 1 && emitOnEnable) {
        Clear();
        Emit();
    }
    _lastFrame = frame;
    float dt = Time::DeltaTime();
    for (Particle& p : _particles) {
        p.age += dt;
        // A still particle only ages; gravity would otherwise pull it out of its place.
        if (p.still) continue;
        // Velocity changes before position, so this frame's gravity already counts in this frame's
        // step.
        p.velocity.y += gravity * dt;
        p.position.x += p.velocity.x * dt;
        p.position.y += p.velocity.y * dt;
        p.rotation += p.spin * dt;
    }
    // Removing at age equal to life keeps the age share in Draw below 1.
    _particles.erase(std::remove_if(_particles.begin(), _particles.end(), [](const Particle& p) { return p.age >= p.life; }),
                     _particles.end());
}

void ParticleBurst::Draw(Canvas& canvas) {
    if (_particles.empty()) return;
    // Fetched at the first draw that has particles, then kept. While there is no texture, each
    // such draw asks again.
    if (shape == Shape::Sprite && !_texture) _texture = Sprites::Get(sprite);
    Rect r = RectTransform::RectOf(Object(), canvas.Size());
    auto* rt = Object()->GetComponent<RectTransform>();
    float scale = rt ? rt->PixelScale(canvas.Size()) : UiScale(canvas.Size());
    Vec2 centre{r.x + r.w / 2, r.y + r.h / 2};
    for (const Particle& p : _particles) {
        float t = p.age / p.life;
        // Size runs in a straight line from full to endScale: size 10 with endScale 0 is 5 at half
        // life. Still particles keep their full size.
        float side = size * (p.still ? 1 : 1 + (endScale - 1) * t) * scale;
        if (side <= 0) continue;
        // The curve gives how much has faded, hence the subtraction: a quarter through a linear
        // fade the opacity is 0.75.
        Color c = p.color.WithAlpha(fade ? 1 - fade->Evaluate(t) : 1);
        Rect box{centre.x + p.position.x * scale - side / 2, centre.y + p.position.y * scale - side / 2, side, side};
        switch (shape) {
        // A corner radius of half the side makes the square a circle.
        case Shape::Dot: canvas.FillRoundedRect(box, side / 2, c); break;
        case Shape::Sprite:
            if (!_texture) break;
            // Only sprites use the rotation; spin has no visible effect on dots and glyphs.
            canvas.DrawSpriteRotated(*_texture, {0, 0, float(_texture->Width()), float(_texture->Height())}, box,
                                     p.rotation, c);
            break;
        case Shape::Glyph: {
            TextStyle style;
            style.size = std::round(side);
            style.color = c;
            style.align = HAlign::Center;
            style.valign = VAlign::Middle;
            style.wrap = false;
            style.richText = false;
            canvas.DrawText(glyph, box, style);
            break;
        }
        }
    }
}

}  // namespace eng
