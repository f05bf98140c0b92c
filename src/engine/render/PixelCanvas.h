// A canvas that paints into pixels in memory, for pictures made once and shown often (a room's walls):
// solid and translucent rectangles, rounded rectangles, convex quads and pictures (nearest texel, tinted),
// blended over what is there. Turned pictures and text are not painted; the result becomes a Texture.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/Canvas.h"
#include "engine/render/Texture.h"

namespace eng {

class PixelCanvas final : public Canvas {
public:
    // Transparent pixels of width x height.
    PixelCanvas(int width, int height);

    Vec2 Size() const override { return {static_cast<float>(_width), static_cast<float>(_height)}; }
    // What has been painted, as a picture (the canvas can paint on).
    std::shared_ptr<Texture> ToTexture() const;

protected:
    void DoClear(Color color) override;
    void DoFillRect(const Rect& rect, Color color) override;
    void DoFillRoundedRect(const Rect& rect, float radius, Color color) override;
    void DoFillQuad(const std::array<Vec2, 4>& corners, Color color) override;
    void DoDrawSprite(const Texture& texture, const Rect& source, const Rect& dest, Color tint) override;
    void DoDrawSpriteRotated(const Texture&, const Rect&, const Rect&, float, Color) override {}
    void DoDrawTextRun(const TextRun&) override {}
    void DoSetClip(const std::optional<Rect>&) override {}

private:
    // Blends `c` over the pixels of row y from x0 up to (not including) x1.
    void Span(int y, int x0, int x1, Color c);

    int _width;
    int _height;
    std::vector<std::uint8_t> _rgba;
};

}  // namespace eng
