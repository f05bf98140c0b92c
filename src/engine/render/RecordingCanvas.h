// A canvas that draws nothing and remembers every primitive of the current frame, for logic tests and
// headless tools: what was drawn where, in which colour, under which clip, and how text was set.
// Text is set with FixedTextMetrics unless real metrics (a FontSet) are given.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Canvas.h"

namespace eng {

struct DrawOp {
    enum class Kind { Clear, FillRect, FillRoundedRect, Quad, Sprite, Text };
    Kind kind = Kind::FillRect;
    Rect rect;    // destination (quads: the rectangle around the corners)
    std::array<Vec2, 4> corners{};  // quads
    Rect source;  // sprites: texture pixels
    Color color;  // fill colour or tint, after group opacity
    float radius = 0;
    float rotation = 0;  // sprites: degrees clockwise about the centre of `rect`
    std::uint64_t textureId = 0;
    TextRun run;  // text: one run, in screen pixels
    std::optional<Rect> clip;
};

class RecordingCanvas final : public Canvas {
public:
    explicit RecordingCanvas(Vec2 size = {540, 960});
    RecordingCanvas(Vec2 size, TextMetrics& metrics);

    Vec2 Size() const override { return _size; }
    void SetSize(Vec2 size) { _size = size; }

    // The frame's primitives in drawing order; emptied when a frame begins.
    const std::vector<DrawOp>& Ops() const { return _ops; }
    // The text of every run drawn this frame, joined in drawing order.
    std::string DrawnText() const;

protected:
    void DoBeginFrame() override { _ops.clear(); }
    void DoClear(Color color) override;
    void DoFillRect(const Rect& rect, Color color) override;
    void DoFillRoundedRect(const Rect& rect, float radius, Color color) override;
    void DoFillQuad(const std::array<Vec2, 4>& corners, Color color) override;
    void DoDrawSprite(const Texture& texture, const Rect& source, const Rect& dest, Color tint) override;
    void DoDrawSpriteRotated(const Texture& texture, const Rect& source, const Rect& dest, float degrees,
                             Color tint) override;
    void DoDrawTextRun(const TextRun& run) override;
    void DoSetClip(const std::optional<Rect>& clip) override { _clip = clip; }

private:
    DrawOp& Add(DrawOp::Kind kind);

    Vec2 _size;
    std::vector<DrawOp> _ops;
    std::optional<Rect> _clip;
};

}  // namespace eng
