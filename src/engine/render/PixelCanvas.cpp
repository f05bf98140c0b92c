/*
 * Draws shapes and sprites in software into a plain RGBA byte buffer. Each shape is cut into pixel
 * rows, Covered turns a row's float edges into a range of pixel indices, and Span clips that range
 * and blends the colour into the buffer. Clearing is the exception and writes the bytes directly.
 * A pixel is either covered or not, judged by its centre, so edges are not smoothed.
 */
#include "engine/render/PixelCanvas.h"

#include <algorithm>
#include <cmath>

#include "engine/render/TextMetrics.h"

namespace eng {

namespace {

// The Canvas base is constructed before any member, so the metrics it receives live in a static
// that is built on first use.
FixedTextMetrics& Fixed() {
    static FixedTextMetrics metrics;
    return metrics;
}

// Pixel centres inside [from, to): the first and one past the last index.
void Covered(float from, float to, int limit, int& first, int& last) {
    // Pixel i counts when i + 0.5 lies in the range: 1.5 to 3.5 gives first 1 and last 3, so
    // pixels 1 and 2. As the end is excluded, shapes that share an edge neither overlap nor leave
    // a gap.
    first = std::clamp(static_cast<int>(std::ceil(from - 0.5f)), 0, limit);
    last = std::clamp(static_cast<int>(std::ceil(to - 0.5f)), 0, limit);
}

}  // namespace

PixelCanvas::PixelCanvas(int width, int height)
    : Canvas(Fixed()), _width(std::max(0, width)), _height(std::max(0, height)),
      _rgba(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height) * 4, 0) {}

std::shared_ptr<Texture> PixelCanvas::ToTexture() const { return Texture::FromPixels(_width, _height, _rgba); }

void PixelCanvas::Span(int y, int x0, int x1, Color c) {
    if (y < 0 || y >= _height) return;
    x0 = std::max(0, x0);
    x1 = std::min(_width, x1);
    std::uint8_t* p = _rgba.data() + (static_cast<std::size_t>(y) * _width + x0) * 4;
    const int a = c.a;
    for (int x = x0; x < x1; ++x, p += 4) {
        if (a == 255) {
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = 255;
            continue;
        }
        // Source over: the colour weighs by its alpha against what lies below, by the rest.
        const int below = p[3] * (255 - a) / 255;
        // White at alpha 128 over opaque black: below is 127, out is 255, and each colour channel
        // becomes 255 * 128 / 255 = 128.
        const int out = a + below;
        // Happens when both the colour and the pixel are fully transparent; going on would divide
        // by zero.
        if (out == 0) continue;
        p[0] = static_cast<std::uint8_t>((c.r * a + p[0] * below) / out);
        p[1] = static_cast<std::uint8_t>((c.g * a + p[1] * below) / out);
        p[2] = static_cast<std::uint8_t>((c.b * a + p[2] * below) / out);
        p[3] = static_cast<std::uint8_t>(out);
    }
}

void PixelCanvas::DoClear(Color c) {
    // Clearing replaces alpha too instead of blending, so a transparent colour really empties the
    // canvas.
    for (std::size_t i = 0; i < _rgba.size(); i += 4) {
        _rgba[i] = c.r;
        _rgba[i + 1] = c.g;
        _rgba[i + 2] = c.b;
        _rgba[i + 3] = c.a;
    }
}

void PixelCanvas::DoFillRect(const Rect& r, Color c) {
    int x0, x1, y0, y1;
    Covered(r.x, r.x + r.w, _width, x0, x1);
    Covered(r.y, r.y + r.h, _height, y0, y1);
    for (int y = y0; y < y1; ++y) Span(y, x0, x1, c);
}

void PixelCanvas::DoFillRoundedRect(const Rect& r, float radius, Color c) {
    int y0, y1;
    Covered(r.y, r.y + r.h, _height, y0, y1);
    for (int y = y0; y < y1; ++y) {
        const float cy = static_cast<float>(y) + 0.5f;
        // How far the row's ends come in at the corners.
        const float dy = std::max({0.0f, r.y + radius - cy, cy - (r.y + r.h - radius)});
        // With radius 10, a row 6 away from the corner's centre comes in by 10 - sqrt(100 - 36) =
        // 2 at each end. Rows between the corners have dy 0 and keep the full width. The inner max
        // stops rounding from producing the root of a negative number.
        const float in = dy > 0 ? radius - std::sqrt(std::max(0.0f, radius * radius - dy * dy)) : 0;
        int x0, x1;
        Covered(r.x + in, r.x + r.w - in, _width, x0, x1);
        Span(y, x0, x1, c);
    }
}

void PixelCanvas::DoDrawSprite(const Texture& texture, const Rect& source, const Rect& dest, Color tint) {
    // A destination without positive size draws nothing, which also keeps zero out of the
    // divisions below.
    if (texture.Width() <= 0 || texture.Height() <= 0 || dest.w <= 0 || dest.h <= 0) return;
    int x0, x1, y0, y1;
    Covered(dest.x, dest.x + dest.w, _width, x0, x1);
    Covered(dest.y, dest.y + dest.h, _height, y0, y1);
    const std::vector<std::uint8_t>& texels = texture.Pixels();
    for (int y = y0; y < y1; ++y) {
        // Nearest texel of the source rectangle for each pixel's centre.
        const float v = (static_cast<float>(y) + 0.5f - dest.y) / dest.h;
        const int ty = std::clamp(static_cast<int>(source.y + v * source.h), 0, texture.Height() - 1);
        for (int x = x0; x < x1; ++x) {
            const float u = (static_cast<float>(x) + 0.5f - dest.x) / dest.w;
            // A source rectangle that reaches past the texture repeats its border texels because
            // of the clamp.
            const int tx = std::clamp(static_cast<int>(source.x + u * source.w), 0, texture.Width() - 1);
            const std::uint8_t* t = texels.data() + (static_cast<std::size_t>(ty) * texture.Width() + tx) * 4;
            // Tinting multiplies channel by channel: 255 leaves a texel as it is, while 128 turns
            // 200 into 100.
            Span(y, x, x + 1,
                 {static_cast<std::uint8_t>(t[0] * tint.r / 255), static_cast<std::uint8_t>(t[1] * tint.g / 255),
                  static_cast<std::uint8_t>(t[2] * tint.b / 255), static_cast<std::uint8_t>(t[3] * tint.a / 255)});
        }
    }
}

void PixelCanvas::DoFillQuad(const std::array<Vec2, 4>& q, Color c) {
    float top = q[0].y, bottom = q[0].y;
    for (const Vec2& v : q) top = std::min(top, v.y), bottom = std::max(bottom, v.y);
    int y0, y1;
    Covered(top, bottom, _height, y0, y1);
    for (int y = y0; y < y1; ++y) {
        // The row's crossing points with the quad's edges; the quad is convex, so they span one run.
        const float cy = static_cast<float>(y) + 0.5f;
        // The limits start reversed, so a row that crosses no edge keeps left above right and is
        // skipped.
        float left = 1e9f, right = -1e9f;
        for (int i = 0; i < 4; ++i) {
            const Vec2 a = q[i], b = q[(i + 1) % 4];
            // Only an edge with its ends on opposite sides of the row counts. That drops
            // horizontal edges, so b.y - a.y is not zero in the division, and a corner lying
            // exactly on the row is treated as being on one side.
            if ((cy < a.y) == (cy < b.y)) continue;
            const float x = a.x + (cy - a.y) / (b.y - a.y) * (b.x - a.x);
            left = std::min(left, x);
            right = std::max(right, x);
        }
        if (left > right) continue;
        int x0, x1;
        Covered(left, right, _width, x0, x1);
        Span(y, x0, x1, c);
    }
}

}  // namespace eng
