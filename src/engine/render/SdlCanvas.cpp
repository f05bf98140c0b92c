/*
 * Queues drawing calls as ops and paints them later, in DoEndFrame or DrawNow. DoEndFrame compares
 * the queue with the frame last shown and then paints nothing, only the damaged rectangles, or
 * everything. For a partial redraw, Damage finds what differs, Settle widens it around pictures
 * that must not be cut, and DrawWithin replays the queue for one rectangle at a time. Ops hold
 * plain pointers to textures owned by the copy cache, so the cache is swept only after painting.
 */
#include "engine/render/SdlCanvas.h"

#include <SDL.h>

#include "engine/render/DamageRegion.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace eng {
namespace {

constexpr int kTextureKeepFrames = 300;
constexpr int kRunKeepFrames = 120;
constexpr int kMaskSamples = 8;  // per pixel and axis, for the corner coverage

int Round(float v) { return static_cast<int>(std::lround(v)); }

SDL_Rect ToSdl(const Rect& r) {
    int x0 = Round(r.x), y0 = Round(r.y);
    return {x0, y0, Round(r.Right()) - x0, Round(r.Bottom()) - y0};
}

}  // namespace

SdlCanvas::SdlCanvas(SDL_Renderer* renderer, FontSet& fonts) : Canvas(fonts), _renderer(renderer), _fonts(fonts) {
    SDL_RendererInfo info{};
    // A partial redraw needs last frame's pixels still in place, which is assumed of the software
    // renderer only. If the query fails, every changed frame is drawn whole.
    _keepsPicture = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

void SdlCanvas::FreeTexture(SDL_Texture* texture) { SDL_DestroyTexture(texture); }

void SdlCanvas::FreeRun(const RenderedRun& run) { SDL_DestroyTexture(run.texture); }

// SDL textures belong to their renderer, so the canvas must be destroyed before the renderer is.
SdlCanvas::~SdlCanvas() {
    _copies.FreeAll(FreeTexture, FreeRun);
    for (auto& [radius, t] : _masks) SDL_DestroyTexture(t);
}

Vec2 SdlCanvas::Size() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlCanvas::DrawNow() {
    // A clip left over from earlier drawing would cut the ops that come before the first clip op.
    SDL_RenderSetClipRect(_renderer, nullptr);
    for (const Op& op : _ops) Draw(op);
    // Tells DoEndFrame that this frame is already painted.
    _drawn = true;
    _redrawShare = 1;
}

// The area an op may paint, cut to the clip in force. Clears and clip changes give an empty
// rectangle, so callers have to handle those kinds themselves.
Rect SdlCanvas::Bounds(const Op& op, const std::optional<Rect>& clip) {
    Rect r;
    switch (op.kind) {
    case Op::Kind::Clear:
    case Op::Kind::Clip:
    case Op::Kind::NoClip:
        return {};
    case Op::Kind::Quad:
        r = BoundsOf(op.corners);
        break;
    default:
        r = op.rect;
        if (op.rotation != 0) {
            // Turned about its centre, it stays within the circle through its corners.
            const float half = std::sqrt(r.w * r.w + r.h * r.h) / 2;
            // A 30 by 40 picture at the origin has half = 25 and its centre at 15, 20, which gives
            // the square -10, -5, 50, 50.
            r = {r.x + r.w / 2 - half, r.y + r.h / 2 - half, 2 * half, 2 * half};
        }
    }
    return clip ? r.Intersect(*clip) : r;
}

// Adds to the region whatever differs between the queued frame and the shown one. False means the
// difference cannot be told in rectangles, because a clear or a clip change was altered, added or
// removed; the region may then be half filled, and the whole frame must be drawn.
bool SdlCanvas::Damage(DamageRegion& region) const {
    // The clip in force at each op of both frames.
    auto clips = [](const std::vector<Op>& ops) {
        std::vector<std::optional<Rect>> out(ops.size());
        std::optional<Rect> clip;
        for (std::size_t i = 0; i < ops.size(); ++i) {
            if (ops[i].kind == Op::Kind::Clip) clip = ops[i].rect;
            if (ops[i].kind == Op::Kind::NoClip) clip.reset();
            out[i] = clip;
        }
        return out;
    };
    const std::vector<Op>& a = _ops;
    const std::vector<Op>& b = _shown;
    const auto clipA = clips(a), clipB = clips(b);
    auto mark = [&](const std::vector<Op>& ops, const std::vector<std::optional<Rect>>& clip, std::size_t i) {
        const Op& op = ops[i];
        if (op.kind == Op::Kind::Clear || op.kind == Op::Kind::Clip || op.kind == Op::Kind::NoClip) return false;
        region.Add(Bounds(op, clip[i]));
        return true;
    };
    // Ops pair up when they are the same kind of primitive of the same picture, in order; one without a
    // partner within a few places was added or taken away.
    auto same = [](const Op& x, const Op& y) { return x.kind == y.kind && x.texture == y.texture && x.picture == y.picture; };
    constexpr std::size_t kLookAhead = 8;
    std::size_t i = 0, j = 0;
    while (i < a.size() || j < b.size()) {
        if (i < a.size() && j < b.size() && same(a[i], b[j])) {
            // A changed op is marked at both its new and its old place, since what it used to
            // cover must be repainted too. A clear or clip op that changed makes mark fail.
            if (!(a[i] == b[j]) && !(mark(a, clipA, i) && mark(b, clipB, j))) return false;
            ++i;
            ++j;
            continue;
        }
        std::size_t added = 0, removed = 0;
        for (std::size_t d = 1; d <= kLookAhead && !added && i < a.size() && j + d < b.size(); ++d)
            if (same(a[i], b[j + d])) removed = d;
        for (std::size_t d = 1; d <= kLookAhead && !added && j < b.size() && i + d < a.size(); ++d)
            if (same(a[i + d], b[j])) added = d;
        if (removed && (!added || removed < added)) {
            for (; removed; --removed, ++j)
                if (!mark(b, clipB, j)) return false;
        } else if (added) {
            for (; added; --added, ++i)
                if (!mark(a, clipA, i)) return false;
        } else {
            // With no partner on either side, both ops are marked and passed, so the walk moves on
            // and ends.
            if (i < a.size() && !mark(a, clipA, i++)) return false;
            if (j < b.size() && !mark(b, clipB, j++)) return false;
        }
    }
    return true;
}

// Needs the region already filled by Damage. False means it grew to the whole picture, so a
// partial redraw gains nothing.
bool SdlCanvas::Settle(DamageRegion& region) const {
    // The software renderer's stretched and turned copies and its triangles come out a little
    // differently under another clip rectangle, so a rectangle that touches one grows to hold all of it,
    // and it is then drawn under its own clip alone, as in a whole frame.
    for (bool grew = true; grew && !region.Whole();) {
        // Growing for one op can make the region touch another that was already passed, so the
        // passes repeat until one adds nothing.
        grew = false;
        std::optional<Rect> clip;
        for (const Op& op : _ops) {
            if (op.kind == Op::Kind::Clip) clip = op.rect;
            if (op.kind == Op::Kind::NoClip) clip.reset();
            if (!CutVaries(op)) continue;
            const Rect bounds = Bounds(op, clip);
            bool touched = false;
            for (const Rect& r : region.Rects()) touched = touched || !bounds.Intersect(r).Empty();
            if (!touched || region.Holds(bounds)) continue;
            region.Add(bounds);
            grew = true;
        }
    }
    return !region.Whole();
}

// True for ops that must be drawn uncut. A 32 by 32 source drawn upright at 32 by 32 may be cut,
// but at 64 by 64 it may not. Text and the corners of rounded rectangles are copied one to one in
// whole pixels, so they may be cut.
bool SdlCanvas::CutVaries(const Op& op) {
    return op.kind == Op::Kind::Quad ||
           (op.kind == Op::Kind::Sprite && (op.rotation != 0 || op.rect.w != op.source.w || op.rect.h != op.source.h));
}

// Replays the queue for one rectangle of the region. Settle must have run first, because ops that
// may not be cut are drawn under their own clip and would otherwise paint outside the area.
void SdlCanvas::DrawWithin(const Rect& area) {
    const SDL_Rect whole = ToSdl(area);
    std::optional<Rect> clip;
    // Ops are drawn cut to the area, except those the renderer must not cut (wholly inside it).
    enum class Set { None, Cut, Own } set = Set::None;
    bool visible = true;
    // Switches the renderer's clip rectangle only when the wanted kind differs from the one in
    // place. A clip op sets the kind back to None, because the rectangle in place was worked out
    // from the old clip.
    auto use = [&](Set want) {
        if (set == want) return;
        set = want;
        SDL_Rect r = whole;
        if (want == Set::Own) {
            if (!clip) {
                SDL_RenderSetClipRect(_renderer, nullptr);
                return;
            }
            r = ToSdl(*clip);
        } else if (clip) {
            const SDL_Rect c = ToSdl(*clip);
            // Without an overlap the rectangle gets zero size, and the draw is then skipped.
            if (!SDL_IntersectRect(&whole, &c, &r)) r = {whole.x, whole.y, 0, 0};
        }
        visible = r.w > 0 && r.h > 0;
        SDL_RenderSetClipRect(_renderer, &r);
    };
    for (const Op& op : _ops) {
        switch (op.kind) {
        case Op::Kind::Clear:
            // A clear ignores the clip rectangle; a fill keeps to it.
            use(Set::Cut);
            // Without blending the fill replaces the pixels, alpha included, as a clear does.
            SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(_renderer, op.color.r, op.color.g, op.color.b, op.color.a);
            if (visible) SDL_RenderFillRect(_renderer, &whole);
            break;
        case Op::Kind::Clip:
            // The renderer is not told yet; the next op that reaches the area does that through
            // use.
            clip = op.rect;
            set = Set::None;
            break;
        case Op::Kind::NoClip:
            clip.reset();
            set = Set::None;
            break;
        default: {
            const Rect bounds = Bounds(op, clip);
            if (bounds.Intersect(area).Empty()) break;
            use(CutVaries(op) ? Set::Own : Set::Cut);
            if (visible) Draw(op);
        }
        }
    }
}

void SdlCanvas::DoEndFrame() {
    // A frame equal to the shown one is not painted again, unless the picture is stale.
    _changed = _stale || _drawn || _ops != _shown;
    if (_changed && !_drawn) {
        const Vec2 size = Size();
        DamageRegion region({0, 0, size.x, size.y});
        // The order matters: Damage makes sense only while the shown frame is still on the target,
        // and Settle works on the region Damage filled.
        if (_stale || !_keepsPicture || !Damage(region) || region.Whole() || !Settle(region)) {
            DrawNow();
        } else {
            float area = 0;
            for (const Rect& r : region.Rects()) {
                DrawWithin(r);
                area += r.w * r.h;
            }
            // The last area's clip must not cut what is drawn afterwards.
            SDL_RenderSetClipRect(_renderer, nullptr);
            // The part of the picture that was repainted: 200 by 300 pixels of 600 by 1000 give
            // 0.1.
            _redrawShare = area / (size.x * size.y);
        }
    }
    _stale = false;
    _drawn = false;
    // This frame becomes the one the next is compared with; swapping lets both lists keep their
    // storage.
    std::swap(_ops, _shown);
    // Pictures are let go only after the frame that used them was drawn.
    _copies.Sweep(Frame(), kTextureKeepFrames, kRunKeepFrames, FreeTexture, FreeRun);
}

void SdlCanvas::DoClear(Color c) {
    Op op;
    op.kind = Op::Kind::Clear;
    op.color = c;
    _ops.push_back(op);
}

void SdlCanvas::DoFillRect(const Rect& rect, Color c) {
    Op op;
    op.kind = Op::Kind::Fill;
    op.rect = rect;
    op.color = c;
    _ops.push_back(op);
}

void SdlCanvas::DoFillQuad(const std::array<Vec2, 4>& corners, Color c) {
    Op op;
    op.kind = Op::Kind::Quad;
    op.corners = corners;
    op.color = c;
    _ops.push_back(op);
}

void SdlCanvas::DoFillRoundedRect(const Rect& rect, float radius, Color c) {
    Op op;
    op.kind = Op::Kind::Rounded;
    op.rect = rect;
    op.radius = radius;
    op.color = c;
    _ops.push_back(op);
}

void SdlCanvas::DoDrawSprite(const Texture& texture, const Rect& source, const Rect& dest, Color tint) {
    Op op;
    op.kind = Op::Kind::Sprite;
    op.texture = Upload(texture);
    // Without a texture the sprite is left out and the rest of the frame goes on.
    if (!op.texture) return;
    // A freed texture's address can be used again for another picture, so the id is kept too, to
    // tell them apart when frames are compared.
    op.picture = texture.Id();
    op.source = source;
    op.rect = dest;
    op.color = tint;
    _ops.push_back(op);
}

void SdlCanvas::DoDrawSpriteRotated(const Texture& texture, const Rect& source, const Rect& dest, float degrees,
                                    Color tint) {
    std::size_t before = _ops.size();
    DoDrawSprite(texture, source, dest, tint);
    // DoDrawSprite may have queued nothing, and back() would then be an earlier op, or none at
    // all.
    if (_ops.size() > before) _ops.back().rotation = degrees;
}

// Paints one op under whatever clip the renderer has. DrawNow passes clip ops through here as
// well, while DrawWithin handles clears and clips itself.
void SdlCanvas::Draw(const Op& op) {
    const Color c = op.color;
    switch (op.kind) {
    case Op::Kind::Clear:
        SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
        SDL_RenderClear(_renderer);
        break;
    case Op::Kind::Fill: {
        // Opaque fills need no blending (the software renderer then fills rows straight).
        SDL_SetRenderDrawBlendMode(_renderer, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
        SDL_FRect r{op.rect.x, op.rect.y, op.rect.w, op.rect.h};
        SDL_RenderFillRectF(_renderer, &r);
        break;
    }
    case Op::Kind::Quad: {
        // Shapes blend by the draw blend mode, which is whatever the last fill left unless set here.
        SDL_SetRenderDrawBlendMode(_renderer, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_Vertex v[4];
        for (std::size_t i = 0; i < 4; ++i) {
            v[i].position = {op.corners[i].x, op.corners[i].y};
            v[i].color = {c.r, c.g, c.b, c.a};
            v[i].tex_coord = {0, 0};
        }
        // Two triangles that share the diagonal from corner 0 to corner 2, which fill the quad
        // when it is convex.
        static const int kFan[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(_renderer, nullptr, v, 4, kFan, 6);
        break;
    }
    case Op::Kind::Rounded:
        FillRoundedRect(op.rect, op.radius, c);
        break;
    case Op::Kind::Sprite:
    case Op::Kind::Text: {
        // Colour and alpha are stored on the texture, which several ops may share, so they are set
        // before each copy.
        SDL_SetTextureColorMod(op.texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(op.texture, c.a);
        SDL_Rect s = ToSdl(op.source);
        SDL_FRect d{op.rect.x, op.rect.y, op.rect.w, op.rect.h};
        // The null centre turns the picture about the middle of its destination. Text ops have no
        // source set, so null is passed to copy the whole texture.
        if (op.rotation != 0) SDL_RenderCopyExF(_renderer, op.texture, &s, &d, op.rotation, nullptr, SDL_FLIP_NONE);
        else SDL_RenderCopyF(_renderer, op.texture, op.kind == Op::Kind::Text ? nullptr : &s, &d);
        break;
    }
    case Op::Kind::Clip: {
        SDL_Rect r = ToSdl(op.rect);
        SDL_RenderSetClipRect(_renderer, &r);
        break;
    }
    case Op::Kind::NoClip:
        SDL_RenderSetClipRect(_renderer, nullptr);
        break;
    }
}

// Masks are made once for each radius and kept until the canvas goes. They are white, so one mask
// serves every colour through the texture's colour and alpha. The radius must be at least 1.
SDL_Texture* SdlCanvas::RoundedMask(int radius) {
    auto it = _masks.find(radius);
    if (it != _masks.end()) return it->second;
    // A (2r+1)-pixel square whose corners are quarter circles of radius r; white, with the area each
    // pixel has inside the shape as its alpha.
    const int side = 2 * radius + 1;
    std::vector<Uint32> px(static_cast<std::size_t>(side) * side);
    // Distance from the one-pixel band in the middle, which runs from radius to radius + 1. With
    // radius 3, a position of 1 gives 2, 3.5 gives 0 and 6 gives 2.
    auto outside = [&](float s) { return s < radius ? radius - s : s > radius + 1 ? s - (radius + 1) : 0.0f; };
    const float r2 = static_cast<float>(radius) * radius;
    // The nearest and farthest distance outside the straight band over one pixel's span; pixels wholly
    // inside or wholly outside the circle need no samples.
    auto span = [&](int p, float& nearest, float& farthest) {
        float a = outside(static_cast<float>(p)), b = outside(static_cast<float>(p + 1));
        farthest = std::max(a, b);
        nearest = p + 1 <= radius ? b : p >= radius + 1 ? a : 0.0f;
    };
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            float nx, fx, ny, fy;
            span(x, nx, fx);
            span(y, ny, fy);
            // With radius 4 the corner pixel's nearest point is 3, 3 away, and 18 > 16 leaves it
            // clear. With radius 3 it is 2, 2 away, and 8 <= 9, but its farthest point gives 18 >
            // 9, so it is sampled.
            if (nx * nx + ny * ny > r2) {
                px[static_cast<std::size_t>(y) * side + x] = 0xffffff;
                continue;
            }
            if (fx * fx + fy * fy <= r2) {
                px[static_cast<std::size_t>(y) * side + x] = 0xffffffffu;
                continue;
            }
            int inside = 0;
            for (int j = 0; j < kMaskSamples; ++j)
                for (int i = 0; i < kMaskSamples; ++i) {
                    float dx = outside(x + (i + 0.5f) / kMaskSamples);
                    float dy = outside(y + (j + 0.5f) / kMaskSamples);
                    if (dx * dx + dy * dy <= r2) ++inside;
                }
            // Adding half the sample count rounds to the nearest value: 32 of 64 samples give
            // (8160 + 32) / 64 = 128, and all 64 give 255.
            Uint32 a = static_cast<Uint32>((inside * 255 + kMaskSamples * kMaskSamples / 2) / (kMaskSamples * kMaskSamples));
            px[static_cast<std::size_t>(y) * side + x] = (a << 24) | 0xffffff;
        }
    SDL_Texture* t = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, side, side);
    // A failure is not stored, so the next call with this radius tries again.
    if (!t) return nullptr;
    SDL_UpdateTexture(t, nullptr, px.data(), side * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    _masks[radius] = t;
    return t;
}

void SdlCanvas::FillRoundedRect(const Rect& rect, float radius, Color c) {
    // Whole pixels, so the mask's corners land one to one on the screen.
    SDL_Rect d = ToSdl(rect);
    // The radius is held to half the shorter side so that corners cannot overlap: a 20 by 8
    // rectangle with radius 10 gets 4.
    int r = std::min({Round(radius), d.w / 2, d.h / 2});
    SDL_Texture* mask = r > 0 ? RoundedMask(r) : nullptr;
    // With no radius left, or no mask to be had, the shape is drawn without rounded corners.
    if (!mask) {
        Op fill;
        fill.rect = rect;
        fill.color = c;
        Draw(fill);
        return;
    }
    SDL_SetTextureColorMod(mask, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(mask, c.a);
    // Cut points of the mask, the same across and down because it is square: radius 4 gives 0, 4,
    // 5, 9. The destination has corners of the same size, so they are copied without stretching.
    const int sx[4] = {0, r, r + 1, 2 * r + 1};
    const int dx[4] = {d.x, d.x + r, d.x + d.w - r, d.x + d.w};
    const int dy[4] = {d.y, d.y + r, d.y + d.h - r, d.y + d.h};
    // Only the corners need the mask; the cross between them is solid, and a plain fill is many times
    // cheaper than a stretched, blended copy on the software renderer.
    for (int row = 0; row < 3; row += 2)
        for (int col = 0; col < 3; col += 2) {
            SDL_Rect s{sx[col], sx[row], sx[col + 1] - sx[col], sx[row + 1] - sx[row]};
            SDL_Rect t{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
            if (t.w > 0 && t.h > 0) SDL_RenderCopy(_renderer, mask, &s, &t);
        }
    SDL_SetRenderDrawBlendMode(_renderer, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
    // The middle column at full height, then the strips left and right of it between the corners.
    // The pieces do not overlap, so a translucent colour is blended only once on each pixel.
    const SDL_Rect cross[3] = {{dx[1], dy[0], dx[2] - dx[1], dy[3] - dy[0]},
                               {dx[0], dy[1], dx[1] - dx[0], dy[2] - dy[1]},
                               {dx[2], dy[1], dx[3] - dx[2], dy[2] - dy[1]}};
    for (const SDL_Rect& t : cross)
        if (t.w > 0 && t.h > 0) SDL_RenderFillRect(_renderer, &t);
}

// Gets the renderer's copy of a picture from the cache, with the lambda as the way to make one.
// Null means there is no copy, and the caller must then draw nothing.
SDL_Texture* SdlCanvas::Upload(const Texture& texture) {
    SDL_Texture* const* copy = _copies.Picture(texture, Frame(), [&]() -> std::optional<SDL_Texture*> {
        SDL_Texture* t = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                           texture.Width(), texture.Height());
        if (!t) return std::nullopt;
        SDL_UpdateTexture(t, nullptr, texture.Pixels().data(), texture.Width() * 4);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, texture.Smooth() ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        return t;
    });
    return copy ? *copy : nullptr;
}

void SdlCanvas::DoDrawTextRun(const TextRun& run) {
    const RenderedRun* rendered = _copies.Run(run, Frame(), [&]() -> std::optional<RenderedRun> {
        SDL_Surface* s = _fonts.Render(run.face, run.size, run.text);
        if (!s) return std::nullopt;
        SDL_Texture* t = SDL_CreateTextureFromSurface(_renderer, s);
        // The size is read before the surface is freed, and the surface is freed before the
        // texture is checked, so a failure does not leak it.
        RenderedRun made{t, s->w, s->h, 0};
        SDL_FreeSurface(s);
        if (!t) return std::nullopt;
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        // A fresh number for each rendering, so a run made again at a reused texture address still
        // counts as a different picture.
        made.serial = ++_runSerial;
        return made;
    });
    if (!rendered) return;
    const RenderedRun& r = *rendered;
    Op op;
    op.kind = Op::Kind::Text;
    op.texture = r.texture;
    op.picture = r.serial;
    // Whole pixels, so glyphs stay as sharp as they were rendered.
    op.rect = {static_cast<float>(Round(run.x)), static_cast<float>(Round(run.y)), static_cast<float>(r.width),
               static_cast<float>(r.height)};
    // Emoji keep their own colours; only the opacity applies to them.
    op.color = run.face == FontFace::Emoji ? Color{255, 255, 255, run.color.a} : run.color;
    _ops.push_back(op);
}

// Painting happens later, so the clip is queued in order with the drawing it applies to instead of
// being set on the renderer now.
void SdlCanvas::DoSetClip(const std::optional<Rect>& clip) {
    Op op;
    op.kind = clip ? Op::Kind::Clip : Op::Kind::NoClip;
    if (clip) op.rect = *clip;
    _ops.push_back(op);
}

}  // namespace eng
