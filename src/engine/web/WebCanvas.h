// The canvas on the page's 2D context. A frame's primitives are packed into one list of numbers and
// handed to the page in a single call at the end of the frame, and only when the list differs from the
// last frame's (or the page was resized): a still screen costs no painting. Pictures are handed over
// once, on first use, and text runs once per wording, size and face; both are dropped on the page when
// unused for a while.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/Canvas.h"
#include "engine/render/DeviceCopies.h"
#include "engine/web/WebTextMetrics.h"

namespace eng {

class WebCanvas final : public Canvas {
public:
    WebCanvas();
    ~WebCanvas() override;

    Vec2 Size() const override { return _size; }
    void SetSize(Vec2 size);
    // Whether the frame that just ended was painted.
    bool FrameChanged() const { return _changed; }

protected:
    void DoBeginFrame() override { _ops.clear(); }
    void DoEndFrame() override;
    void DoClear(Color color) override;
    void DoFillRect(const Rect& rect, Color color) override;
    void DoFillRoundedRect(const Rect& rect, float radius, Color color) override;
    void DoFillQuad(const std::array<Vec2, 4>& corners, Color color) override;
    void DoDrawSprite(const Texture& texture, const Rect& source, const Rect& dest, Color tint) override;
    void DoDrawSpriteRotated(const Texture& texture, const Rect& source, const Rect& dest, float degrees,
                             Color tint) override;
    void DoDrawTextRun(const TextRun& run) override;
    void DoSetClip(const std::optional<Rect>& clip) override;

private:
    static constexpr int kStride = 16;
    float* Push(float kind);
    int PictureOf(const Texture& texture);

    WebTextMetrics _metrics;
    Vec2 _size;
    std::vector<float> _ops;
    std::vector<float> _shown;
    // The page's handles of the pictures and the text runs it holds.
    DeviceCopies<int, int> _copies;
    int _nextHandle = 1;
    bool _stale = true;
    bool _changed = false;
};

}  // namespace eng
