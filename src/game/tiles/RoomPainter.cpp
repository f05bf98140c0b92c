/*
 * Paints a room in layers from back to front, with plain fills, quads and optional sprites,
 * keeping no state between calls. Box lays down the interior and Door the panel and frame over it,
 * so what is drawn between the two calls shows behind the door. Rock stands alone as a solid
 * block. Proportions come mostly from the rectangle's width, so rooms are expected to be square.
 */
#include "game/tiles/RoomPainter.h"

#include <algorithm>

#include "engine/render/Canvas.h"
#include "engine/render/Texture.h"

namespace cq {

namespace {

constexpr eng::Color kIron = eng::Color::Rgb(0x2B2118);
constexpr eng::Color kKnob = eng::Color::Rgb(0xC9A15A);

}  // namespace

// Hashes the cell and salt in unsigned arithmetic, where overflow wraps harmlessly. The remainder
// 0..2000 maps to -1..1 and then to 0.94..1.06; a remainder of 500 gives 0.97.
float RoomPainter::Noise(int x, int y, int salt) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(y) * 19349663u ^
                      static_cast<std::uint32_t>(salt) * 83492791u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return 1.0f + kNoise * (static_cast<float>(h % 2001u) / 1000.0f - 1.0f);
}

eng::Color RoomPainter::Scaled(eng::Color c, float f) {
    auto ch = [f](std::uint8_t v) {
        // Clamped before the cast, since a float beyond the byte's range has no defined
        // conversion: 250 at 1.06 is 265 and becomes 255.
        return static_cast<std::uint8_t>(std::clamp(static_cast<float>(v) * f, 0.0f, 255.0f));
    };
    return {ch(c.r), ch(c.g), ch(c.b), c.a};
}

void RoomPainter::Vignette(eng::Canvas& canvas, const eng::Rect& r, std::uint8_t strength, float band) {
    constexpr int kSteps = 4;
    for (int i = 0; i < kSteps; ++i) {
        const eng::Rect e = Inset(r, band * static_cast<float>(i));
        // Each ring lies one band further in and is weaker: a strength of 90 gives 90, 67, 45 and
        // 22.
        const eng::Color c{0, 0, 0, static_cast<std::uint8_t>(strength * (kSteps - i) / kSteps)};
        canvas.FillRect({e.x, e.y, e.w, band}, c);
        canvas.FillRect({e.x, e.Bottom() - band, e.w, band}, c);
        // The side strips start below the top band and end above the bottom one, so the
        // translucent corners are not darkened twice.
        canvas.FillRect({e.x, e.y + band, band, e.h - 2 * band}, c);
        canvas.FillRect({e.Right() - band, e.y + band, band, e.h - 2 * band}, c);
    }
}

void RoomPainter::Outline(eng::Canvas& canvas, const eng::Rect& r, float width, eng::Color c) {
    canvas.FillRect({r.x, r.y, r.w, width}, c);
    canvas.FillRect({r.x, r.Bottom() - width, r.w, width}, c);
    canvas.FillRect({r.x, r.y + width, width, r.h - 2 * width}, c);
    canvas.FillRect({r.Right() - width, r.y + width, width, r.h - 2 * width}, c);
}

eng::Rect RoomPainter::BackWall(const eng::Rect& r, eng::Vec2 tilt) {
    const float s = r.w;
    // Untilted, the wall leaves 0.24 of the side left and right, 0.2 above and 0.3 below for the
    // floor. Full tilt moves it by 0.06 across and 0.05 down, so it stays inside the room.
    return {r.x + s * (0.24f + 0.06f * tilt.x), r.y + s * (0.2f + 0.05f * tilt.y), s * 0.52f, s * 0.5f};
}

void RoomPainter::Rock(eng::Canvas& canvas, const eng::Rect& r, eng::Color wall, int x, int y) {
    canvas.FillRect(r, Scaled(wall, 0.55f));
    constexpr int kCourses = 4;
    const float h = r.h / kCourses, mortar = std::max(1.0f, r.w * 0.02f);
    for (int row = 0; row < kCourses; ++row) {
        // Odd courses move half a course height left to break the joints. Three blocks of 1.5
        // heights span 4.5, so even after the shift they reach the 4 heights of a square room's
        // width.
        const float shift = row % 2 ? -h * 0.5f : 0;
        for (int col = 0; col < 3; ++col) {
            const float bx = r.x + shift + static_cast<float>(col) * h * 1.5f;
            eng::Rect block{std::max(r.x, bx), r.y + static_cast<float>(row) * h, h * 1.5f, h};
            block.w = std::min(block.Right(), r.Right()) - block.x;
            // The factors 7 and 5 exceed the 3 columns and 4 rows, so no two blocks of the floor
            // share a seed.
            const float v = 0.8f + 0.12f * Noise(x * 7 + col, y * 5 + row, 11) - 0.12f;
            canvas.FillRoundedRect(Inset(block, mortar), mortar, Scaled(wall, v));
        }
    }
    Vignette(canvas, r, 90, r.w * 0.035f);
}

void RoomPainter::Box(eng::Canvas& canvas, const eng::Rect& r, const Colours& c, const Scene& scene) {
    const float s = r.w;
    // The negative inset makes the glow larger than the room; drawn first, it stays visible only
    // around the rim.
    if (scene.lantern) canvas.FillRoundedRect(Inset(r, -s * 0.045f), s * 0.06f, WithAlpha(kLantern, 110));
    const eng::Rect b = BackWall(r, scene.tilt);
    const eng::Vec2 tl{r.x, r.y}, tr{r.Right(), r.y}, br{r.Right(), r.Bottom()}, bl{r.x, r.Bottom()};
    const eng::Vec2 btl{b.x, b.y}, btr{b.Right(), b.y}, bbr{b.Right(), b.Bottom()}, bbl{b.x, b.Bottom()};
    if (c.backTexture) canvas.DrawSprite(*c.backTexture, b, c.backTint);
    else canvas.FillRect(b, c.back);
    // The four quads share their inner corners with the back wall, so they stretch with its tilt
    // and leave no seams.
    canvas.FillQuad({tl, tr, btr, btl}, c.ceil);
    canvas.FillQuad({bbl, bbr, br, bl}, c.floor);
    canvas.FillQuad({tl, btl, bbl, bl}, c.leftSide);
    canvas.FillQuad({btr, tr, br, bbr}, c.rightSide);
    Vignette(canvas, b, 70, b.w * 0.06f);
    if (scene.lantern) canvas.FillQuad({bbl, bbr, br, bl}, WithAlpha(kLantern, 36));
}

void RoomPainter::Door(eng::Canvas& canvas, const eng::Rect& r, const Colours& c, const Scene& scene) {
    const float s = r.w;
    const float postW = s * 0.07f, beamH = s * 0.06f;
    if (scene.doorClosed > 0) {
        // Hinged on the left post, the door swings towards us: its free edge moves left and grows.
        const eng::Rect d{r.x + postW, r.y + beamH, r.w - 2 * postW, r.h - beamH};
        const float open = 1 - scene.doorClosed;
        // With doorClosed at 0.25 the panel is a quarter of its width, its free edge rises and
        // drops by 0.06 of its height, and the wood darkens to about 0.74.
        const float edge = d.x + d.w * scene.doorClosed;
        const float lift = d.h * 0.08f * open;
        const std::array<eng::Vec2, 4> panel{eng::Vec2{d.x, d.y}, eng::Vec2{edge, d.y - lift},
                                             eng::Vec2{edge, d.Bottom() + lift}, eng::Vec2{d.x, d.Bottom()}};
        const eng::Color wood = Scaled(c.door, 1 - 0.35f * open);
        canvas.FillQuad(panel, wood);
        // Planks, bands and knob are upright rectangles that cannot follow the slanted panel, so
        // they appear only when the door is fully shut.
        if (scene.doorClosed >= 1) {
            if (c.doorTexture) canvas.DrawSprite(*c.doorTexture, d, c.doorTint);
            const float line = std::max(1.0f, s * 0.015f);
            for (int i = 1; i < 4; ++i)
                canvas.FillRect({d.x + d.w * static_cast<float>(i) / 4 - line / 2, d.y, line, d.h}, Scaled(wood, 0.72f));
            for (float at : {0.22f, 0.72f}) canvas.FillRect({d.x, d.y + d.h * at, d.w, s * 0.05f}, WithAlpha(kIron, 200));
            const float knob = s * 0.08f;
            canvas.FillRoundedRect({d.Right() - d.w * 0.2f - knob / 2, d.y + d.h * 0.5f - knob / 2, knob, knob}, knob / 2, kKnob);
        }
    }
    canvas.FillRect({r.x, r.y, postW, r.h}, c.postLeft);
    canvas.FillRect({r.Right() - postW, r.y, postW, r.h}, c.postRight);
    canvas.FillRect({r.x, r.y, r.w, beamH}, Scaled(c.postLeft, 0.85f));
    Vignette(canvas, r, 60, s * 0.035f);
    if (scene.lantern) Outline(canvas, r, std::max(1.0f, s * 0.025f), WithAlpha(kLantern, 150));
}

}  // namespace cq
