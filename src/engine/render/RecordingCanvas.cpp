/*
 * Appends one DrawOp for each drawing call and stamps it with the clip in force at that moment, so
 * the frame can be inspected afterwards through Ops or DrawnText. Fields that a kind does not use
 * keep their defaults. DoBeginFrame empties the list but leaves the clip as it was.
 */
#include "engine/render/RecordingCanvas.h"

#include <algorithm>

namespace eng {

namespace {

// Fixed metrics hold no state, so every recording canvas can share one.
FixedTextMetrics& Fixed() {
    // Built on first use and kept until the program ends, so the references canvases hold stay
    // valid.
    static FixedTextMetrics metrics;
    return metrics;
}

}  // namespace

RecordingCanvas::RecordingCanvas(Vec2 size) : Canvas(Fixed()), _size(size) {}

RecordingCanvas::RecordingCanvas(Vec2 size, TextMetrics& metrics) : Canvas(metrics), _size(size) {}

// The reference points into the vector, so it holds only until the next Add; fill it in at once.
DrawOp& RecordingCanvas::Add(DrawOp::Kind kind) {
    DrawOp& op = _ops.emplace_back();
    op.kind = kind;
    op.clip = _clip;
    return op;
}

void RecordingCanvas::DoClear(Color color) {
    Add(DrawOp::Kind::Clear).color = color;
}

void RecordingCanvas::DoFillRect(const Rect& rect, Color color) {
    DrawOp& op = Add(DrawOp::Kind::FillRect);
    op.rect = rect;
    op.color = color;
}

void RecordingCanvas::DoFillQuad(const std::array<Vec2, 4>& corners, Color color) {
    DrawOp& op = Add(DrawOp::Kind::Quad);
    op.corners = corners;
    op.rect = BoundsOf(corners);
    op.color = color;
}

void RecordingCanvas::DoFillRoundedRect(const Rect& rect, float radius, Color color) {
    DrawOp& op = Add(DrawOp::Kind::FillRoundedRect);
    op.rect = rect;
    op.color = color;
    op.radius = radius;
}

void RecordingCanvas::DoDrawSprite(const Texture& texture, const Rect& source, const Rect& dest, Color tint) {
    DrawOp& op = Add(DrawOp::Kind::Sprite);
    op.rect = dest;
    op.source = source;
    op.color = tint;
    op.textureId = texture.Id();
}

void RecordingCanvas::DoDrawSpriteRotated(const Texture& texture, const Rect& source, const Rect& dest,
                                          float degrees, Color tint) {
    DoDrawSprite(texture, source, dest, tint);
    // DoDrawSprite has just appended its op, so back() is that sprite.
    _ops.back().rotation = degrees;
}

void RecordingCanvas::DoDrawTextRun(const TextRun& run) {
    DrawOp& op = Add(DrawOp::Kind::Text);
    op.rect = {run.x, run.y, run.width, run.height};
    op.color = run.color;
    op.run = run;
}

// Runs are joined without a separator: "Gold" and "12" give "Gold12".
std::string RecordingCanvas::DrawnText() const {
    std::string out;
    for (const DrawOp& op : _ops)
        if (op.kind == DrawOp::Kind::Text) out += op.run.text;
    return out;
}

}  // namespace eng
