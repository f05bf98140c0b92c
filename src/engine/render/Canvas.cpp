/*
 * Stands between game components and a drawing implementation: each shape is tested against the
 * current clip and opacity, its colour is faded, and what remains goes to a Do... method. The
 * clip, opacity and brightness stacks store combined values, so only the top entry is ever
 * consulted. Text takes a longer path, through a cache of layouts that survives from frame to
 * frame and is pruned in EndFrame. BeginFrame must come first in a frame, as it resets the stacks
 * and advances the counter that ages the cache.
 */
#include "engine/render/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace eng {
namespace {

// A layout that no frame asked for in this many frames is set again when next needed.
constexpr int kLayoutKeepFrames = 120;

void AppendBytes(std::string& key, const void* p, std::size_t n) { key.append(static_cast<const char*>(p), n); }

}  // namespace

void Canvas::SetMetrics(TextMetrics& metrics) {
    _metrics = &metrics;
    // Cached layouts were measured with the previous metrics and would place text wrongly under
    // the new ones.
    _layouts.clear();
}

void Canvas::BeginFrame() {
    ++_frame;
    // A push left without its pop in the last frame ends here and cannot leak into this one.
    _clips.clear();
    _alpha.clear();
    _brightness.clear();
    DoSetClip(std::nullopt);
    DoBeginFrame();
}

void Canvas::EndFrame() {
    DoEndFrame();
    // A layout last used in frame 10 survives the end of frame 130 (a difference of 120) and is
    // dropped at the end of frame 131.
    for (auto it = _layouts.begin(); it != _layouts.end();)
        it = _frame - it->second.lastUsed > kLayoutKeepFrames ? _layouts.erase(it) : std::next(it);
}

bool Canvas::Culled(const Rect& r) const {
    if (r.Empty()) return true;
    if (!_clips.empty() && r.Intersect(_clips.back()).Empty()) return true;
    return CurrentAlpha() <= 0;
}

// Neither clip, opacity nor brightness is applied on this side; the colour is passed on as given.
void Canvas::Clear(Color color) { DoClear(color); }

void Canvas::FillRect(const Rect& rect, Color color) {
    if (Culled(rect) || color.a == 0) return;
    DoFillRect(rect, Faded(color));
}

void Canvas::FillRoundedRect(const Rect& rect, float radius, Color color) {
    if (Culled(rect) || color.a == 0) return;
    // A 100 by 40 rectangle asked for radius 30 gets 20. Below half a pixel the rounding is
    // dropped and a plain rectangle drawn.
    radius = std::clamp(radius, 0.0f, std::min(rect.w, rect.h) / 2);
    if (radius < 0.5f)
        DoFillRect(rect, Faded(color));
    else
        DoFillRoundedRect(rect, radius, Faded(color));
}

void Canvas::DrawSprite(const Texture& texture, const Rect& source, const Rect& dest, Color tint) {
    if (Culled(dest) || source.Empty() || tint.a == 0) return;
    DoDrawSprite(texture, source, dest, Faded(tint));
}

void Canvas::DrawSprite(const Texture& texture, const Rect& dest, Color tint) {
    DrawSprite(texture, Rect{0, 0, static_cast<float>(texture.Width()), static_cast<float>(texture.Height())}, dest,
               tint);
}

void Canvas::DrawSpriteRotated(const Texture& texture, const Rect& source, const Rect& dest, float degrees,
                               Color tint) {
    // Culled by the square the rectangle sweeps as it turns.
    float half = std::sqrt(dest.w * dest.w + dest.h * dest.h) / 2;
    // Half the diagonal reaches the corners at any angle: a 30 by 40 rectangle gives 25, so a 50
    // by 50 square about the same centre. An empty `dest` needs its own test below, because one
    // with no width but some height still sweeps a non-empty square.
    Rect swept{dest.x + dest.w / 2 - half, dest.y + dest.h / 2 - half, 2 * half, 2 * half};
    if (dest.Empty() || Culled(swept) || source.Empty() || tint.a == 0) return;
    DoDrawSpriteRotated(texture, source, dest, degrees, Faded(tint));
}

void Canvas::FillQuad(const std::array<Vec2, 4>& corners, Color color) {
    if (Culled(BoundsOf(corners)) || color.a == 0) return;
    DoFillQuad(corners, Faded(color));
}

void Canvas::FillRectRotated(const Rect& rect, float degrees, Color color) {
    // One white pixel, made at the first call and kept, takes its colour from the tint, so rotated
    // rectangles share the sprite path with its culling and fading.
    static const TexturePtr white = Texture::Filled(1, 1, 0xffffffffu);
    DrawSpriteRotated(*white, {0, 0, 1, 1}, rect, degrees, color);
}

void Canvas::DrawNineSlice(const Texture& texture, const Rect& source, const Borders& borders, const Rect& dest,
                           Color tint) {
    if (Culled(dest) || source.Empty() || tint.a == 0) return;
    float l = borders.left, r = borders.right, t = borders.top, b = borders.bottom;
    // Borders wider than the source leave nothing to stretch: treat them as filling it.
    float sl = std::min(l, source.w), sr = std::min(r, source.w - sl);
    float st = std::min(t, source.h), sb = std::min(b, source.h - st);
    // Destination borders start at their source size and shrink only if the pair does not fit: 10
    // + 10 in a width of 15 gives k = 0.75 and 7.5 each, leaving no middle column. The two axes
    // shrink independently.
    float dl = sl, dr = sr, dt = st, db = sb;
    if (dl + dr > dest.w) {
        float k = dest.w / (dl + dr);
        dl *= k;
        dr *= k;
    }
    if (dt + db > dest.h) {
        float k = dest.h / (dt + db);
        dt *= k;
        db *= k;
    }
    const float sx[4] = {source.x, source.x + sl, source.Right() - sr, source.Right()};
    const float sy[4] = {source.y, source.y + st, source.Bottom() - sb, source.Bottom()};
    const float dx[4] = {dest.x, dest.x + dl, dest.Right() - dr, dest.Right()};
    const float dy[4] = {dest.y, dest.y + dt, dest.Bottom() - db, dest.Bottom()};
    // Faded once here, and the pieces go straight to DoDrawSprite; sending them through DrawSprite
    // would apply opacity and brightness a second time.
    Color c = Faded(tint);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            Rect s{sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
            Rect d{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
            if (s.Empty() || Culled(d)) continue;
            DoDrawSprite(texture, s, d, c);
        }
}

const TextLayoutResult& Canvas::LayoutText(std::string_view text, const TextStyle& style, float boxWidth,
                                           float boxHeight) {
    // The key is the text followed by the raw bytes of whatever shapes the layout. Fields are
    // added one by one, so padding inside TextStyle cannot make equal styles differ. A new field
    // that affects layout must be added here too, or texts differing only in it would share an
    // entry.
    std::string key(text);
    key += '\0';
    AppendBytes(key, &style.size, sizeof style.size);
    AppendBytes(key, &style.color, sizeof style.color);
    AppendBytes(key, &style.lineSpacing, sizeof style.lineSpacing);
    const char flags[4] = {static_cast<char>(style.align), static_cast<char>(style.valign),
                           static_cast<char>(style.wrap), static_cast<char>(style.richText)};
    AppendBytes(key, flags, sizeof flags);
    AppendBytes(key, &boxWidth, sizeof boxWidth);
    AppendBytes(key, &boxHeight, sizeof boxHeight);
    auto it = _layouts.find(key);
    if (it == _layouts.end())
        it = _layouts.emplace(std::move(key), CachedLayout{TextLayout::Layout(text, style, boxWidth, boxHeight, *_metrics), 0})
                 .first;
    // Stamped on hits and new entries alike, replacing the 0 given above. The returned reference
    // outlives later insertions, but ends when the entry is pruned or SetMetrics clears the cache.
    it->second.lastUsed = _frame;
    return it->second.layout;
}

void Canvas::DrawText(std::string_view text, const Rect& box, const TextStyle& style) {
    if (text.empty() || CurrentAlpha() <= 0) return;
    const TextLayoutResult& layout = LayoutText(text, style, box.w, box.h);
    for (const TextRun& r : layout.runs) {
        // Works on a copy: the cached run is relative to the box and unfaded, and serves other
        // positions and opacities as well.
        TextRun run = r;
        run.x += box.x;
        run.y += box.y;
        run.color = Faded(run.color);
        if (run.color.a == 0 || Culled(Rect{run.x, run.y, run.width, run.height})) continue;
        DoDrawTextRun(run);
    }
}

Vec2 Canvas::MeasureText(std::string_view text, const TextStyle& style, float maxWidth) {
    return LayoutText(text, style, maxWidth, 0).size;
}

void Canvas::PushClip(const Rect& rect) {
    // Stored already cut by the clip below it, so an inner clip can never widen an outer one and a
    // pop just restores the entry beneath.
    _clips.push_back(_clips.empty() ? rect : rect.Intersect(_clips.back()));
    DoSetClip(_clips.back());
}

void Canvas::PopClip() {
    if (_clips.empty()) return;
    _clips.pop_back();
    // After the last pop this passes nullopt, which lifts the clip.
    DoSetClip(CurrentClip());
}

std::optional<Rect> Canvas::CurrentClip() const {
    if (_clips.empty()) return std::nullopt;
    return _clips.back();
}

// Holds the running product: pushing 0.5 twice stores 0.5, then 0.25.
void Canvas::PushAlpha(float alpha) { _alpha.push_back(CurrentAlpha() * std::clamp(alpha, 0.0f, 1.0f)); }

void Canvas::PopAlpha() {
    if (!_alpha.empty()) _alpha.pop_back();
}

void Canvas::PushBrightness(float brightness) {
    _brightness.push_back(CurrentBrightness() * std::clamp(brightness, 0.0f, 1.0f));
}

void Canvas::PopBrightness() {
    if (!_brightness.empty()) _brightness.pop_back();
}

Color Canvas::Faded(Color c) const {
    if (!_alpha.empty()) c = c.WithAlpha(_alpha.back());
    if (!_brightness.empty()) {
        float k = _brightness.back();
        // Adding 0.5 rounds to the nearest step: 255 at brightness 0.5 is 127.5 and becomes 128.
        // Alpha is left out, so darkening does not make a shape more transparent.
        auto scale = [k](std::uint8_t v) { return static_cast<std::uint8_t>(static_cast<float>(v) * k + 0.5f); };
        c = {scale(c.r), scale(c.g), scale(c.b), c.a};
    }
    return c;
}

}  // namespace eng
