// How one room of the floor is drawn: a small box seen from the front (back wall, floor and ceiling as
// trapezoids, two side walls, posts and beam), its door, or solid rock, in the colours its dressing chose,
// each part with a fixed small change of value of its own and a soft vignette.
#pragma once

#include <array>
#include <cstdint>

#include "engine/core/Vec2.h"
#include "engine/render/Color.h"
#include "engine/render/Rect.h"

namespace eng {
class Canvas;
class Texture;
}  // namespace eng

namespace cq {

class RoomPainter {
public:
    // The colours of a room's parts, already varied for the room.
    struct Colours {
        eng::Color back, ceil, floor, leftSide, rightSide, postLeft, postRight, door;
        // The tile set's textures of the back wall and the door, when it has them, drawn in place of
        // their flat colours under the given tints (the room's own value change).
        const eng::Texture* backTexture = nullptr;
        const eng::Texture* doorTexture = nullptr;
        eng::Color backTint = eng::Color::White(), doorTint = eng::Color::White();
    };
    // What the room shows beyond its walls.
    struct Scene {
        float doorClosed = 1;  // 1 shut, 0 swung fully open
        eng::Vec2 tilt;        // -1..1 each way: where the back wall leans to
        bool lantern = false;  // lit edges: a room that can be entered now
    };

    static constexpr eng::Color kLantern = eng::Color::Rgb(0xF2A93B);
    static constexpr eng::Color kRock = eng::Color::Rgb(0x4F4943);
    static constexpr eng::Color kDoor = eng::Color::Rgb(0x7A4E24);
    static constexpr eng::Color kDanger = eng::Color::Rgb(0xD9483B);
    static constexpr eng::Color kFrost = eng::Color::Rgb(0x4E8FD6);

    // The most a room's part changes in value, either way.
    static constexpr float kNoise = 0.06f;
    // The value change (about 1, within +-kNoise) of a room's part, the same frame after frame.
    static float Noise(int x, int y, int salt);
    static eng::Color Scaled(eng::Color c, float f);
    static eng::Color WithAlpha(eng::Color c, std::uint8_t a) { return {c.r, c.g, c.b, a}; }
    static eng::Rect Inset(const eng::Rect& r, float by) { return {r.x + by, r.y + by, r.w - 2 * by, r.h - 2 * by}; }

    // The back wall's rectangle inside a room's square; the floor's front edge is the square's bottom.
    static eng::Rect BackWall(const eng::Rect& room, eng::Vec2 tilt);

    static void Rock(eng::Canvas& canvas, const eng::Rect& room, eng::Color wall, int x, int y);
    // The open box and its frame, without the door.
    static void Box(eng::Canvas& canvas, const eng::Rect& room, const Colours& colours, const Scene& scene);
    // The door in the frame, swung open by 1 - doorClosed, and the frame's vignette over everything.
    static void Door(eng::Canvas& canvas, const eng::Rect& room, const Colours& colours, const Scene& scene);

    // Darkens a rectangle's rim in a few steps, strongest at the edge.
    static void Vignette(eng::Canvas& canvas, const eng::Rect& r, std::uint8_t strength, float band);
    static void Outline(eng::Canvas& canvas, const eng::Rect& r, float width, eng::Color c);
};

}  // namespace cq
