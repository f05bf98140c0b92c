// Draws the game's icons from the colour-emoji font:
//   cq_icons ICONS.json OUT_DIR  ->  OUT_DIR/<archive>/<key>.png, 128x128 (twice the shown size)
// ICONS.json groups keys by archive ("events", "ui_items", ...); its "buff_types" go to "ui_buffs".
// Light emoji get a 2 px dark outline so they read on parchment; emoji newer than 14.0 are refused. The
// bytes depend only on the font and the list, and files already right are left alone, so the archives
// stay reproducible.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/render/FontSet.h"
#include "engine/render/ImageCodec.h"
#include "ToolFiles.h"

namespace {

namespace fs = std::filesystem;

constexpr int kSide = 128;
constexpr int kOutline = 2;
constexpr int kInner = kSide - 2 * kOutline - 4;
constexpr const char* kSystemEmoji = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
// Mean lightness (0..1) of the visible pixels above which an emoji gets its outline.
constexpr double kLightEmoji = 0.62;
constexpr Uint32 kOutlineColour = 0x2b1d12;

std::string Strip(const std::string& utf8) {
    // The variation selector only asks for colour presentation; the emoji face draws colour anyway.
    std::string out;
    for (size_t i = 0; i < utf8.size(); ++i) {
        if (utf8.compare(i, 3, "\xEF\xB8\x8F") == 0) {
            i += 2;
            continue;
        }
        out += utf8[i];
    }
    return out;
}

std::vector<char32_t> CodePoints(const std::string& utf8) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < utf8.size();) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        const int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        char32_t cp = n == 1 ? c : c & (0x7F >> n);
        for (int k = 1; k < n && i + k < utf8.size(); ++k) cp = cp << 6 | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        out.push_back(cp);
        i += n;
    }
    return out;
}

// The icons keep to Emoji 14.0, which every phone of the last years draws: a pictograph assigned later
// (or a sequence made later from older ones) would show as a box or as two pictures there.
bool NewerThanEmoji14(const std::vector<char32_t>& cps) {
    struct Range {
        char32_t lo, hi;
    };
    // What the newest blocks held by Emoji 14.0; the rest of them came later.
    constexpr Range kExtendedA[] = {{0x1FA70, 0x1FA74}, {0x1FA78, 0x1FA7C}, {0x1FA80, 0x1FA86}, {0x1FA90, 0x1FAAC},
                                    {0x1FAB0, 0x1FABA}, {0x1FAC0, 0x1FAC5}, {0x1FAD0, 0x1FAD9}, {0x1FAE0, 0x1FAE7},
                                    {0x1FAF0, 0x1FAF6}};
    for (size_t i = 0; i < cps.size(); ++i) {
        const char32_t cp = cps[i];
        if (cp >= 0x1FA70 && cp <= 0x1FAFF &&
            std::none_of(std::begin(kExtendedA), std::end(kExtendedA), [&](Range r) { return cp >= r.lo && cp <= r.hi; }))
            return true;
        if (cp >= 0x1F6D8 && cp <= 0x1F6DC) return true;
        // Later sequences of older pictographs: coloured fruit and mushrooms, faces turned a way,
        // the phoenix, the black bird and the broken chain.
        if (cp == 0x200D && i + 1 < cps.size()) {
            const char32_t next = cps[i + 1];
            const char32_t before = i > 0 ? cps[i - 1] : 0;
            const char32_t first = cps[0];
            if (next == 0x1F7E9 || next == 0x1F7EB || next == 0x2194 || next == 0x2195 || next == 0x27A1 ||
                (first == 0x1F426 && (next == 0x1F525 || next == 0x2B1B)) || (first == 0x26D3 && next == 0x1F4A5) ||
                (before == 0x1F9D1 && next == 0x1F9D1) || next == 0x1F9D2)
                return true;
        }
    }
    return false;
}

Uint32& At(SDL_Surface* s, int x, int y) {
    return *reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4);
}

// The emoji scaled into the inner square (box filter, so no blur at the shown size), centred on a
// transparent kSide x kSide picture.
SDL_Surface* Fit(SDL_Surface* glyph) {
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(out, nullptr, 0);
    const double scale = std::min(1.0, double(kInner) / std::max(glyph->w, glyph->h));
    const int w = std::max(1, int(std::lround(glyph->w * scale)));
    const int h = std::max(1, int(std::lround(glyph->h * scale)));
    const int x0 = (kSide - w) / 2, y0 = (kSide - h) / 2;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int sx0 = x * glyph->w / w, sx1 = std::max(sx0 + 1, (x + 1) * glyph->w / w);
            const int sy0 = y * glyph->h / h, sy1 = std::max(sy0 + 1, (y + 1) * glyph->h / h);
            double a = 0, r = 0, g = 0, b = 0;
            for (int sy = sy0; sy < sy1; ++sy)
                for (int sx = sx0; sx < sx1; ++sx) {
                    const Uint32 p = At(glyph, sx, sy);
                    const double pa = (p >> 24) / 255.0;
                    a += pa;
                    r += pa * ((p >> 16) & 255);
                    g += pa * ((p >> 8) & 255);
                    b += pa * (p & 255);
                }
            const double n = double(sx1 - sx0) * (sy1 - sy0);
            if (a <= 0) continue;
            const auto c = [](double v) { return Uint32(std::clamp(std::lround(v), 0L, 255L)); };
            At(out, x0 + x, y0 + y) = c(255 * a / n) << 24 | c(r / a) << 16 | c(g / a) << 8 | c(b / a);
        }
    return out;
}

double Lightness(SDL_Surface* s) {
    double sum = 0, weight = 0;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            const Uint32 p = At(s, x, y);
            const double a = (p >> 24) / 255.0;
            sum += a * (0.299 * ((p >> 16) & 255) + 0.587 * ((p >> 8) & 255) + 0.114 * (p & 255)) / 255.0;
            weight += a;
        }
    return weight > 0 ? sum / weight : 0;
}

// Lays a dark ring kOutline px wide under the emoji: each pixel's outline cover is the strongest
// cover within that distance, and the emoji is composed over it.
void Outline(SDL_Surface* s) {
    std::vector<Uint32> src(size_t(kSide) * kSide);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) src[size_t(y) * kSide + x] = At(s, x, y);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            Uint32 ring = 0;
            for (int dy = -kOutline; dy <= kOutline; ++dy)
                for (int dx = -kOutline; dx <= kOutline; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (dx * dx + dy * dy > kOutline * kOutline + 1 || nx < 0 || ny < 0 || nx >= kSide || ny >= kSide)
                        continue;
                    ring = std::max(ring, src[size_t(ny) * kSide + nx] >> 24);
                }
            const Uint32 p = src[size_t(y) * kSide + x];
            const double fa = (p >> 24) / 255.0, ba = ring / 255.0;
            const double oa = fa + ba * (1 - fa);
            if (oa <= 0) continue;
            const auto mix = [&](int shift) {
                const double f = (p >> shift) & 255, b = (kOutlineColour >> shift) & 255;
                return Uint32(std::lround((f * fa + b * ba * (1 - fa)) / oa)) << shift;
            };
            At(s, x, y) = Uint32(std::lround(oa * 255)) << 24 | mix(16) | mix(8) | mix(0);
        }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: cq_icons ICONS.json OUT_DIR\n", stderr);
        return 2;
    }
    std::ifstream in(argv[1]);
    auto list = nlohmann::json::parse(in, nullptr, false);
    if (list.is_discarded() || !list.is_object()) {
        std::fprintf(stderr, "cq_icons: %s: not a JSON object of archive to key to emoji\n", argv[1]);
        return 1;
    }
    std::string error;
    auto fonts = eng::FontSet::Open(eng::FontSet::TextFaceCandidates(), {{kSystemEmoji, 0}}, error);
    if (!fonts || !fonts->HasEmoji()) {
        std::fprintf(stderr, "cq_icons: no colour-emoji face: %s\n", error.c_str());
        return 1;
    }
    const int size = int(std::lround(kInner / 1.17));
    int made = 0, faults = 0;
    for (const auto& [group, keys] : list.items()) {
        const std::string archive = group == "buff_types" ? "ui_buffs" : group;
        if (!keys.is_object()) {
            std::fprintf(stderr, "cq_icons: %s: \"%s\" is not an object of key to emoji\n", argv[1], group.c_str());
            ++faults;
            continue;
        }
        for (const auto& [key, emoji] : keys.items()) {
            const std::string text = emoji.is_string() ? Strip(emoji.get<std::string>()) : "";
            if (NewerThanEmoji14(CodePoints(text))) {
                std::fprintf(stderr, "cq_icons: %s: %s.%s: \"%s\" is newer than Emoji 14.0\n", argv[1], group.c_str(),
                             key.c_str(), text.c_str());
                ++faults;
                continue;
            }
            SDL_Surface* glyph = text.empty() ? nullptr : fonts->Render(eng::FontFace::Emoji, size, text);
            if (!glyph) {
                std::fprintf(stderr, "cq_icons: %s: %s.%s: cannot be drawn\n", argv[1], group.c_str(), key.c_str());
                ++faults;
                continue;
            }
            SDL_Surface* icon = Fit(glyph);
            SDL_FreeSurface(glyph);
            if (Lightness(icon) > kLightEmoji) Outline(icon);
            const fs::path path = fs::path(argv[2]) / archive / (key + ".png");
            if (!cqtools::SavePngIfChanged(icon, path, error)) {
                std::fprintf(stderr, "cq_icons: %s: cannot be written: %s\n", path.string().c_str(), error.c_str());
                ++faults;
            } else {
                ++made;
            }
            SDL_FreeSurface(icon);
        }
    }
    std::printf("cq_icons: %d icons in %s\n", made, argv[2]);
    return faults == 0 ? 0 : 1;
}
