// The canvas on an SDL renderer (a window's, or the software renderer of a headless surface). Textures
// are uploaded on first use and text runs rendered once and reused; both are dropped after some
// frames unused. Rounded rectangles come from an anti-aliased mask drawn as a nine-slice, so their
// corners are smooth on every renderer, including the software one.
//
// A frame's primitives are recorded and drawn onto the renderer at its end only when they differ from
// the last frame's (or the picture was lost): a still screen costs no drawing and, in a window, no
// presenting. On the software renderer, whose picture stays from frame to frame, only the rectangles
// around the primitives that changed are drawn again (every primitive that touches them, clipped to
// them), which is what fill rate allows on a phone-sized screen.
#pragma once

#include <map>
#include <optional>
#include <vector>

#include "engine/render/Canvas.h"
#include "engine/render/DeviceCopies.h"
#include "engine/render/FontSet.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace eng {

class DamageRegion;

class SdlCanvas final : public Canvas {
public:
    // Neither the renderer nor the fonts are owned; both must outlive the canvas.
    SdlCanvas(SDL_Renderer* renderer, FontSet& fonts);
    ~SdlCanvas() override;

    Vec2 Size() const override;
    // Uploaded textures and rendered runs now held (for tests and the memory sampler).
    int CachedTextureCount() const { return _copies.PictureCount(); }
    int CachedRunCount() const { return _copies.RunCount(); }

    // Whether the frame that just ended was drawn onto the renderer (and is to be shown).
    bool FrameChanged() const { return _changed; }
    // The renderer's picture is gone or stale (a window exposed or resized): the next frame is drawn.
    void Invalidate() { _stale = true; }
    // Draws the frame recorded so far onto the renderer now (to read its pixels before it ends).
    void DrawNow();
    // The share of the screen's pixels that the last drawn frame covered again (1 for a whole frame).
    float LastRedrawShare() const { return _redrawShare; }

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
    // One primitive, with its pictures already uploaded, compared field by field with last frame's.
    struct Op {
        enum class Kind : std::uint8_t { Clear, Fill, Rounded, Quad, Sprite, Text, Clip, NoClip };
        Kind kind = Kind::Fill;
        Rect rect;    // destination, or the clip
        Rect source;  // sprites: texture pixels
        std::array<Vec2, 4> corners{};  // quads
        Color color;  // fill colour or tint
        float radius = 0;
        float rotation = 0;  // sprites: degrees clockwise about the centre
        SDL_Texture* texture = nullptr;
        std::uint64_t picture = 0;  // the texture's id, or the rendered run's serial number
        bool SameCorners(const Op& o) const {
            for (std::size_t i = 0; i < corners.size(); ++i)
                if (corners[i].x != o.corners[i].x || corners[i].y != o.corners[i].y) return false;
            return true;
        }
        bool operator==(const Op& o) const {
            return kind == o.kind && rect == o.rect && source == o.source && SameCorners(o) && color == o.color &&
                   radius == o.radius &&
                   rotation == o.rotation && texture == o.texture && picture == o.picture;
        }
    };
    struct RenderedRun {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        std::uint64_t serial = 0;
    };

    // Where an op can leave pixels, under the clip in force (nothing for clips and clears).
    static Rect Bounds(const Op& op, const std::optional<Rect>& clip);
    // False when the change cannot be told by rectangles (a clip or a clear changed): draw it whole.
    bool Damage(DamageRegion& region) const;
    // Grows the rectangles to hold every primitive the renderer draws differently when cut; false when
    // the frame is then best drawn whole.
    bool Settle(DamageRegion& region) const;
    static bool CutVaries(const Op& op);
    void DrawWithin(const Rect& area);
    SDL_Texture* Upload(const Texture& texture);
    static void FreeTexture(SDL_Texture* texture);
    static void FreeRun(const RenderedRun& run);
    SDL_Texture* RoundedMask(int radius);
    void Draw(const Op& op);
    void FillRoundedRect(const Rect& rect, float radius, Color c);

    SDL_Renderer* _renderer;
    FontSet& _fonts;
    DeviceCopies<SDL_Texture*, RenderedRun> _copies;
    std::map<int, SDL_Texture*> _masks;
    std::uint64_t _runSerial = 0;
    std::vector<Op> _ops;
    std::vector<Op> _shown;
    bool _stale = true;
    bool _drawn = false;
    bool _changed = false;
    bool _keepsPicture = false;
    float _redrawShare = 0;
};

}  // namespace eng
