// What game components draw on: filled and rounded rectangles, filled quadrilaterals, sprites, nine-slice frames, rich text,
// under a stack of clip rectangles and a stack of group opacities. Positions are screen pixels,
// origin top-left. The public calls clip, fade and cull; an implementation only draws primitives
// (SdlCanvas onto an SDL renderer, RecordingCanvas into a list for tests that need no pixels).
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/render/Color.h"
#include "engine/render/Rect.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextMetrics.h"
#include "engine/render/TextStyle.h"
#include "engine/render/Texture.h"

namespace eng {

class Canvas {
public:
    explicit Canvas(TextMetrics& metrics) : _metrics(&metrics) {}
    virtual ~Canvas() = default;
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // The drawing surface's size in pixels.
    virtual Vec2 Size() const = 0;

    // Called by the backend around each frame; layouts and uploads unused for a while are dropped.
    void BeginFrame();
    void EndFrame();
    int Frame() const { return _frame; }

    void Clear(Color color);
    void FillRect(const Rect& rect, Color color);
    // Corners of `radius` pixels (at most half the shorter side), anti-aliased.
    void FillRoundedRect(const Rect& rect, float radius, Color color);
    // `source` is in texture pixels; `tint` multiplies the texture's colours, its alpha the opacity.
    void DrawSprite(const Texture& texture, const Rect& source, const Rect& dest, Color tint = Color::White());
    void DrawSprite(const Texture& texture, const Rect& dest, Color tint = Color::White());
    // `dest` turned by `degrees` clockwise about its centre (a spinning coin, a swinging door); a plain
    // rectangle turns the same way.
    void DrawSpriteRotated(const Texture& texture, const Rect& source, const Rect& dest, float degrees,
                           Color tint = Color::White());
    void FillRectRotated(const Rect& rect, float degrees, Color color);
    // A convex four-cornered shape, corners in order around it (the walls, floor and ceiling of a room
    // seen in perspective).
    void FillQuad(const std::array<Vec2, 4>& corners, Color color);
    // Corners keep their size, edges stretch along their length, the middle stretches both ways; when
    // `dest` is smaller than the borders they shrink in proportion.
    void DrawNineSlice(const Texture& texture, const Rect& source, const Borders& borders, const Rect& dest,
                       Color tint = Color::White());
    // Rich text set in `box` by `style` (colour tags, alignment, wrapping). Text outside the box is
    // drawn unless a clip rectangle cuts it.
    void DrawText(std::string_view text, const Rect& box, const TextStyle& style);
    // The size `text` takes when set at most `maxWidth` wide (0: no limit, one line per "\n").
    Vec2 MeasureText(std::string_view text, const TextStyle& style, float maxWidth = 0);
    // The lines and runs as DrawText sets them (for caret positions, typewriter effects, tests).
    const TextLayoutResult& LayoutText(std::string_view text, const TextStyle& style, float boxWidth, float boxHeight);

    // Drawing is cut to the intersection of every pushed rectangle until the matching pop.
    void PushClip(const Rect& rect);
    void PopClip();
    std::optional<Rect> CurrentClip() const;
    // Everything drawn is faded by the product of every pushed opacity (a panel fading in or out).
    void PushAlpha(float alpha);
    void PopAlpha();
    float CurrentAlpha() const { return _alpha.empty() ? 1.0f : _alpha.back(); }
    // Everything drawn has its colour multiplied by the product of every pushed brightness (0..1), as a
    // pressed button darkens its whole face.
    void PushBrightness(float brightness);
    void PopBrightness();
    float CurrentBrightness() const { return _brightness.empty() ? 1.0f : _brightness.back(); }

    TextMetrics& Metrics() { return *_metrics; }

protected:
    void SetMetrics(TextMetrics& metrics);
    virtual void DoBeginFrame() {}
    virtual void DoEndFrame() {}
    virtual void DoClear(Color color) = 0;
    virtual void DoFillRect(const Rect& rect, Color color) = 0;
    virtual void DoFillRoundedRect(const Rect& rect, float radius, Color color) = 0;
    virtual void DoDrawSprite(const Texture& texture, const Rect& source, const Rect& dest, Color tint) = 0;
    virtual void DoDrawSpriteRotated(const Texture& texture, const Rect& source, const Rect& dest, float degrees,
                                     Color tint) = 0;
    virtual void DoFillQuad(const std::array<Vec2, 4>& corners, Color color) = 0;
    // `run` is positioned in screen pixels.
    virtual void DoDrawTextRun(const TextRun& run) = 0;
    virtual void DoSetClip(const std::optional<Rect>& clip) = 0;

private:
    Color Faded(Color c) const;
    bool Culled(const Rect& r) const;

    struct CachedLayout {
        TextLayoutResult layout;
        int lastUsed = 0;
    };

    TextMetrics* _metrics;
    std::vector<Rect> _clips;
    std::vector<float> _alpha;
    std::vector<float> _brightness;
    std::unordered_map<std::string, CachedLayout> _layouts;
    int _frame = 0;
};

}  // namespace eng
