/*
 * Records a frame's drawing as a flat list of floats and lets the page paint it in one go. The
 * drawing methods append records of kStride floats through Push: the kind first, then fields at
 * fixed places that the page's paint must read the same way. Pictures and text runs appear in the
 * records as handles, drawn from one shared counter. DoEndFrame compares the finished list with
 * the last painted one to decide whether to paint.
 */
#include "engine/web/WebCanvas.h"

#include <emscripten.h>

#include <cmath>
#include <cstring>

namespace eng {
namespace {

EM_JS(void, cq_paint, (const float* ops, int count), { Module.cq.paint(ops, count); });
EM_JS(void, cq_add_picture, (int handle, int width, int height, const std::uint8_t* rgba, int smooth), {
    Module.cq.addPicture(handle, width, height, rgba, smooth);
});
EM_JS(void, cq_drop_picture, (int handle), { Module.cq.dropPicture(handle); });
EM_JS(void, cq_add_run, (int handle, int face, int size, const char* text, int length), {
    Module.cq.addRun(handle, face, size, UTF8ToString(text, length));
});
EM_JS(void, cq_drop_run, (int handle), { Module.cq.dropRun(handle); });

// Frames a picture or a run may go unused before the page lets it go.
constexpr int kKeepFrames = 600;

void PutColor(float* o, Color c) {
    o[0] = c.r;
    o[1] = c.g;
    o[2] = c.b;
    o[3] = c.a;
}

void PutRect(float* o, const Rect& r) {
    o[0] = r.x;
    o[1] = r.y;
    o[2] = r.w;
    o[3] = r.h;
}

}  // namespace

// The base is built before _metrics, so its constructor may keep the reference but must not ask it
// anything.
WebCanvas::WebCanvas() : Canvas(_metrics) {}

WebCanvas::~WebCanvas() { _copies.FreeAll(cq_drop_picture, cq_drop_run); }

void WebCanvas::SetSize(Vec2 size) {
    if (size.x == _size.x && size.y == _size.y) return;
    _size = size;
    // Resizing a canvas element wipes it, so the next frame must be painted even if its list is
    // unchanged.
    _stale = true;
}

// The pointer holds only until the next Push, since growing the list may move it. Unused places
// stay 0, so equal drawings give equal lists.
float* WebCanvas::Push(float kind) {
    _ops.resize(_ops.size() + kStride, 0.0f);
    float* o = _ops.data() + _ops.size() - kStride;
    o[0] = kind;
    return o;
}

void WebCanvas::DoClear(Color color) { PutColor(Push(0) + 1, color); }

void WebCanvas::DoFillRect(const Rect& rect, Color color) {
    float* o = Push(1);
    PutRect(o + 1, rect);
    // Place 5 stays 0 here; the rounded box keeps its radius there, and both have their colour at
    // 6.
    PutColor(o + 6, color);
}

void WebCanvas::DoFillRoundedRect(const Rect& rect, float radius, Color color) {
    float* o = Push(2);
    PutRect(o + 1, rect);
    // Held to half the shorter side so the corners cannot overlap: a 100 by 20 box asked for
    // radius 15 gets 10.
    o[5] = std::min(radius, std::min(rect.w, rect.h) / 2);
    PutColor(o + 6, color);
}

void WebCanvas::DoFillQuad(const std::array<Vec2, 4>& corners, Color color) {
    float* o = Push(3);
    // Corner i goes to places 1 + 2i and 2 + 2i, so the four fill 1 to 8 and the colour starts at
    // 9.
    for (std::size_t i = 0; i < corners.size(); ++i) {
        o[1 + 2 * i] = corners[i].x;
        o[2 + 2 * i] = corners[i].y;
    }
    PutColor(o + 9, color);
}

int WebCanvas::PictureOf(const Texture& texture) {
    return *_copies.Picture(texture, Frame(), [&]() -> std::optional<int> {
        const int handle = _nextHandle++;
        cq_add_picture(handle, texture.Width(), texture.Height(), texture.Pixels().data(), texture.Smooth() ? 1 : 0);
        return handle;
    });
}

void WebCanvas::DoDrawSprite(const Texture& texture, const Rect& source, const Rect& dest, Color tint) {
    DoDrawSpriteRotated(texture, source, dest, 0, tint);
}

void WebCanvas::DoDrawSpriteRotated(const Texture& texture, const Rect& source, const Rect& dest, float degrees,
                                    Color tint) {
    const float handle = static_cast<float>(PictureOf(texture));
    float* o = Push(4);
    o[1] = handle;
    PutRect(o + 2, source);
    PutRect(o + 6, dest);
    o[10] = degrees;
    PutColor(o + 11, tint);
}

void WebCanvas::DoDrawTextRun(const TextRun& run) {
    // Only face, size and wording go to the page's copy; position and colour travel in the record,
    // so a run can move or change colour without a new copy.
    const float handle = static_cast<float>(*_copies.Run(run, Frame(), [&]() -> std::optional<int> {
        const int made = _nextHandle++;
        cq_add_run(made, run.face == FontFace::Emoji ? 1 : 0, run.size, run.text.data(),
                   static_cast<int>(run.text.size()));
        return made;
    }));
    const float ascent = _metrics.Ascent(run.face, run.size);
    float* o = Push(5);
    o[1] = handle;
    // Whole pixels, as the desktop draws its runs, so glyphs stay sharp.
    o[2] = std::round(run.x);
    o[3] = std::round(run.y);
    o[4] = ascent;
    PutColor(o + 5, run.color);
}

void WebCanvas::DoSetClip(const std::optional<Rect>& clip) {
    if (clip) PutRect(Push(6) + 1, *clip);
    else Push(7);
}

void WebCanvas::DoEndFrame() {
    // Handles are never given twice, so an unchanged list paints unchanged pictures.
    _changed = _stale || _ops != _shown;
    if (_changed) {
        cq_paint(_ops.data(), static_cast<int>(_ops.size() / kStride));
        // Keeps the painted list for the next comparison; the older buffer lands in _ops and its
        // storage is used again after DoBeginFrame clears it.
        _shown.swap(_ops);
        _stale = false;
    }
    if (Frame() % 120 == 0) _copies.Sweep(Frame(), kKeepFrames, kKeepFrames, cq_drop_picture, cq_drop_run);
}

}  // namespace eng
