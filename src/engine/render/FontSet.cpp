/*
 * Opens a text font and an emoji font through SDL_ttf, picks between them for each character, and
 * measures and renders runs of text. Open tries the candidate files in order and keeps the first
 * usable one of each kind; text sizes other than the first are opened when asked for and kept
 * until the set is destroyed. Emoji exist at a single size, so their measurements are scaled by
 * EmojiScale and their pictures go through Resample. Width, RunHeight and Render must round alike,
 * or layout and pictures would disagree. The caches are filled without locking.
 */
#include "engine/render/FontSet.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace eng {
namespace {

constexpr const char* kTextSubset = "NotoSansCJKsc-Subset.otf";
constexpr const char* kEmojiSubset = "NotoColorEmoji-Subset.ttf";
// Noto Color Emoji is a bitmap font with one strike; its glyphs are scaled to the text's em so that
// an emoji sits in a line like a capital letter with a little overhang.
constexpr float kEmojiHeightPerEm = 1.17f;

std::vector<std::string> FontDirs() {
    std::vector<std::string> dirs;
    // An unset or empty variable adds no directory, as an empty one would make the candidate a
    // path in the file system's root.
    if (const char* env = std::getenv("CQ_FONT_DIR"); env && *env) dirs.emplace_back(env);
#ifdef CQ_BUILD_FONT_DIR
    dirs.emplace_back(CQ_BUILD_FONT_DIR);
#endif
    return dirs;
}

struct Weight {
    int index;
    float w;
};

// Source pixels (with their share) that make up each of `dst` pixels along one axis: an area average,
// which keeps downscaled emoji smooth rather than aliased.
std::vector<std::vector<Weight>> AxisWeights(int src, int dst) {
    std::vector<std::vector<Weight>> out(dst);
    // The shares of one output pixel add up to about 1. Going from 3 pixels to 2, the step is 1.5:
    // output 0 takes 0.667 of pixel 0 and 0.333 of pixel 1, output 1 takes 0.333 of pixel 1 and
    // 0.667 of pixel 2.
    const double step = static_cast<double>(src) / dst;
    for (int d = 0; d < dst; ++d) {
        double a = d * step, b = (d + 1) * step;
        for (int s = static_cast<int>(a); s < src && s < b; ++s) {
            double lo = std::max(a, static_cast<double>(s)), hi = std::min(b, static_cast<double>(s + 1));
            if (hi > lo) out[d].push_back({s, static_cast<float>((hi - lo) / step)});
        }
    }
    return out;
}

// Resizes an ARGB8888 surface, averaging in premultiplied alpha so transparent edges do not darken.
SDL_Surface* Resample(SDL_Surface* src, int w, int h) {
    SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!dst) return nullptr;
    auto xs = AxisWeights(src->w, w), ys = AxisWeights(src->h, h);
    // Holds the result of the horizontal pass: src->h rows of w pixels with four floats each.
    // Averaging the axes one after the other needs far fewer reads than visiting a whole block of
    // source pixels for every output pixel.
    std::vector<float> row(static_cast<std::size_t>(w) * 4 * src->h);
    SDL_LockSurface(src);
    for (int y = 0; y < src->h; ++y) {
        // The pitch is a row's length in bytes and may include padding, so the offset is applied
        // to a byte pointer before the cast to pixels.
        auto* in = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) + y * src->pitch);
        for (int x = 0; x < w; ++x) {
            float acc[4] = {0, 0, 0, 0};
            for (const Weight& k : xs[x]) {
                Uint32 p = in[k.index];
                float a = (p >> 24) / 255.0f;
                acc[0] += k.w * a * ((p >> 16) & 0xff);
                acc[1] += k.w * a * ((p >> 8) & 0xff);
                acc[2] += k.w * a * (p & 0xff);
                acc[3] += k.w * a;
            }
            std::memcpy(&row[(static_cast<std::size_t>(y) * w + x) * 4], acc, sizeof acc);
        }
    }
    SDL_UnlockSurface(src);
    for (int y = 0; y < h; ++y) {
        auto* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst->pixels) + y * dst->pitch);
        for (int x = 0; x < w; ++x) {
            float acc[4] = {0, 0, 0, 0};
            for (const Weight& k : ys[y])
                for (int c = 0; c < 4; ++c) acc[c] += k.w * row[(static_cast<std::size_t>(k.index) * w + x) * 4 + c];
            Uint32 a = static_cast<Uint32>(std::lround(std::clamp(acc[3], 0.0f, 1.0f) * 255));
            auto channel = [&](float v) {
                // Dividing by the averaged alpha undoes the premultiplication. Opaque red averaged
                // evenly with a transparent pixel has 127.5 red and 0.5 alpha, which gives red 255
                // at alpha 128. With no alpha at all there is nothing to divide by, so the channel
                // is 0.
                return acc[3] > 0 ? static_cast<Uint32>(std::lround(std::clamp(v / acc[3], 0.0f, 255.0f))) : 0u;
            };
            out[x] = (a << 24) | (channel(acc[0]) << 16) | (channel(acc[1]) << 8) | channel(acc[2]);
        }
    }
    return dst;
}

}  // namespace

std::vector<FontFile> FontSet::TextFaceCandidates() {
    std::vector<FontFile> out;
    for (const std::string& dir : FontDirs()) out.push_back({dir + "/" + kTextSubset, 0});
    // Face 2 of the collection is the Simplified Chinese one, the game's second language.
    out.push_back({"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 2});
    return out;
}

std::vector<FontFile> FontSet::EmojiFaceCandidates() {
    std::vector<FontFile> out;
    for (const std::string& dir : FontDirs()) out.push_back({dir + "/" + kEmojiSubset, 0});
    out.push_back({"/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf", 0});
    return out;
}

std::unique_ptr<FontSet> FontSet::OpenDefault(std::string& error) {
    return Open(TextFaceCandidates(), EmojiFaceCandidates(), error);
}

std::unique_ptr<FontSet> FontSet::Open(const std::vector<FontFile>& textFaces, const std::vector<FontFile>& emojiFaces,
                                       std::string& error) {
    error.clear();
    // From here an early return destroys the set, and its destructor releases whatever has been
    // opened so far.
    std::unique_ptr<FontSet> set(new FontSet());
    // SDL_ttf counts its users, so every set starts and stops it once.
    if (TTF_Init() != 0) {
        error = std::string("cannot start SDL_ttf: ") + TTF_GetError();
        return nullptr;
    }
    // Set only after a successful start, so that the destructor's TTF_Quit is matched by a
    // TTF_Init.
    set->_ttfInit = true;
    std::string tried;
    for (const FontFile& f : textFaces) {
        // With an error_code the check does not throw, and a path that cannot be examined is
        // reported as not found.
        std::error_code ec;
        if (!std::filesystem::is_regular_file(f.path, ec)) {
            tried += "\n  " + f.path + ": not found";
            continue;
        }
        TTF_Font* font = TTF_OpenFontIndex(f.path.c_str(), 32, f.index);
        if (!font) {
            tried += "\n  " + f.path + " (face " + std::to_string(f.index) + "): " + TTF_GetError();
            continue;
        }
        set->_text = f;
        // Opening this size proves the file usable and leaves the map with at least one entry.
        // TextFont and FaceFor rely on that when they take its first element.
        set->_textFonts[32] = font;
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
        break;
    }
    if (set->_textFonts.empty()) {
        error = "no text font could be opened:" + tried;
        return nullptr;
    }
    tried.clear();
    for (const FontFile& f : emojiFaces) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(f.path, ec)) {
            tried += "\n  " + f.path + ": not found";
            continue;
        }
        // A bitmap font's "size" picks a strike; the emoji font has one.
        TTF_Font* font = TTF_OpenFontIndex(f.path.c_str(), 0, f.index);
        // A height of zero is refused as well, because EmojiScale divides by it.
        if (!font || TTF_FontHeight(font) <= 0) {
            tried += "\n  " + f.path + ": " + TTF_GetError();
            if (font) TTF_CloseFont(font);
            continue;
        }
        set->_emoji = f;
        set->_emojiFont = font;
        break;
    }
    if (!set->_emojiFont) error = "no emoji font could be opened, pictographs will show as boxes:" + tried;
    return set;
}

FontSet::~FontSet() {
    // Fonts have to be closed while SDL_ttf is still running, so TTF_Quit comes last.
    for (auto& [size, font] : _textFonts) TTF_CloseFont(font);
    if (_emojiFont) TTF_CloseFont(_emojiFont);
    if (_ttfInit) TTF_Quit();
}

TTF_Font* FontSet::TextFont(int size) {
    // The clamp also bounds the cache: it can hold at most 512 fonts.
    size = std::clamp(size, 1, 512);
    auto it = _textFonts.find(size);
    if (it != _textFonts.end()) return it->second;
    TTF_Font* font = TTF_OpenFontIndex(_text.path.c_str(), size, _text.index);
    // The map is ordered by size, so the smallest open font stands in. The failure is not cached,
    // and the next request for this size tries again.
    if (!font) return _textFonts.begin()->second;
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    _textFonts[size] = font;
    return font;
}

bool FontSet::Provides(TTF_Font* font, char32_t cp) const {
    return TTF_GlyphIsProvided32(font, static_cast<Uint32>(cp)) != 0;
}

FontFace FontSet::FaceFor(char32_t cp, char32_t next) {
    // Characters below 0x80 stay with the text face, so digits and '#' are not drawn as emoji even
    // when the emoji font has glyphs for them.
    if (!_emojiFont || cp < 0x80) return FontFace::Text;
    auto it = _faces.find(cp);
    if (it == _faces.end()) {
        bool emoji = Provides(_emojiFont, cp);
        bool text = Provides(_textFonts.begin()->second, cp);
        // A character found in both fonts goes to the emoji face only from 0x1F000 up; below that
        // the text face wins. One the emoji font lacks is left to the text face, whether or not
        // that has it.
        FontFace face = !emoji ? FontFace::Text : (cp >= 0x1F000 || !text) ? FontFace::Emoji : FontFace::Text;
        it = _faces.emplace(cp, face).first;
    }
    // The cache is keyed by cp alone, so it holds the answer without regard to next. U+FE0F
    // requests emoji presentation and can turn a cached Text answer into Emoji for this call only.
    if (it->second == FontFace::Text && next == 0xFE0F && IsEmojiCandidate(cp) && Provides(_emojiFont, cp))
        return FontFace::Emoji;
    return it->second;
}

float FontSet::EmojiScale(int size) const {
    // The target height is rounded before dividing, just as in RunHeight: size 20 gives 23.4, so
    // both work with 23 pixels. Callers must have checked that _emojiFont is set.
    return std::round(size * kEmojiHeightPerEm) / static_cast<float>(TTF_FontHeight(_emojiFont));
}

float FontSet::Width(FontFace face, int size, std::string_view utf8) {
    if (utf8.empty()) return 0;
    // A string_view need not end in a zero byte, which SDL_ttf's functions expect, so the text is
    // copied.
    std::string s(utf8);
    int w = 0, h = 0;
    if (face == FontFace::Emoji && _emojiFont) {
        if (TTF_SizeUTF8(_emojiFont, s.c_str(), &w, &h) != 0) return 0;
        return std::round(w * EmojiScale(size));
    }
    if (TTF_SizeUTF8(TextFont(size), s.c_str(), &w, &h) != 0) return 0;
    return static_cast<float>(w);
}

float FontSet::LineHeight(int size) { return static_cast<float>(TTF_FontLineSkip(TextFont(size))); }

float FontSet::Ascent(FontFace face, int size) {
    if (face == FontFace::Emoji && _emojiFont) return std::round(TTF_FontAscent(_emojiFont) * EmojiScale(size));
    return static_cast<float>(TTF_FontAscent(TextFont(size)));
}

float FontSet::RunHeight(FontFace face, int size) {
    if (face == FontFace::Emoji && _emojiFont) return std::round(size * kEmojiHeightPerEm);
    return static_cast<float>(TTF_FontHeight(TextFont(size)));
}

SDL_Surface* FontSet::Render(FontFace face, int size, std::string_view utf8) {
    if (utf8.empty()) return nullptr;
    std::string s(utf8);
    const SDL_Color white{255, 255, 255, 255};
    bool emoji = face == FontFace::Emoji && _emojiFont;
    SDL_Surface* raw = TTF_RenderUTF8_Blended(emoji ? _emojiFont : TextFont(size), s.c_str(), white);
    if (!raw) return nullptr;
    SDL_Surface* argb = raw->format->format == SDL_PIXELFORMAT_ARGB8888
                            ? raw
                            : SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    // A conversion creates a second surface, so the first is freed here even if the conversion
    // failed.
    if (argb != raw) SDL_FreeSurface(raw);
    if (!argb || !emoji) return argb;
    // At small sizes the rounding can reach 0, and Resample divides by these lengths, so each is
    // at least 1.
    int w = std::max(1, static_cast<int>(Width(face, size, utf8)));
    int h = std::max(1, static_cast<int>(RunHeight(face, size)));
    SDL_Surface* scaled = Resample(argb, w, h);
    SDL_FreeSurface(argb);
    return scaled;
}

}  // namespace eng
