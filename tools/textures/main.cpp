// Makes the rooms' wall and door textures of every tile set from its colour file:
//   cq_textures TILES_DIR OUT_DIR  ->  OUT_DIR/<builder>_textures/<material>.png (64x64, tiling)
// for each TILES_DIR/<builder>_textures.json ({"noise": 0.06, "textures": {"<builder>_wall_1": "#5B4636"}}).
// Each texture is its flat colour under a smooth value noise of at most the file's "noise" (a share of
// the value either way), and the walls carry their world's own marks: pit props in the galleries, salt
// crust in the deeps, moss and glowing caps in the grove, riveted plates in the foundry, packed bones in
// the ossuary, lava seams in the vault, gilt flecks in the heartfire. Files already right are left alone.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/render/Color.h"
#include "ToolFiles.h"

namespace {

namespace fs = std::filesystem;
using eng::Color;

constexpr int kSide = 64;
constexpr int kCell = 8;  // the noise's grain, in pixels; kSide is a whole number of cells so it tiles

std::uint32_t Hash(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    std::uint32_t h = a * 73856093u ^ b * 19349663u ^ c * 83492791u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return h;
}
float Unit(std::uint32_t h) { return static_cast<float>(h % 10007u) / 10006.0f; }

std::uint32_t Seed(const std::string& s) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : s) h = (h ^ c) * 16777619u;
    return h;
}

// A picture of one colour being marked: value factors and overlaid colours per pixel.
class Texture {
public:
    explicit Texture(Color base) : _base(base), _value(kSide * kSide, 1.0f), _over(kSide * kSide, Color{0, 0, 0, 0}) {}

    // Smooth value noise within +-amount, wrapping at the edges.
    void Noise(float amount, std::uint32_t seed) {
        constexpr int kCells = kSide / kCell;
        auto at = [&](int cx, int cy) { return 2 * Unit(Hash(seed, (cx + kCells) % kCells, (cy + kCells) % kCells)) - 1; };
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                const float fx = static_cast<float>(x) / kCell, fy = static_cast<float>(y) / kCell;
                const int cx = static_cast<int>(fx), cy = static_cast<int>(fy);
                const float tx = fx - cx, ty = fy - cy;
                const float sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
                const float top = at(cx, cy) + (at(cx + 1, cy) - at(cx, cy)) * sx;
                const float bottom = at(cx, cy + 1) + (at(cx + 1, cy + 1) - at(cx, cy + 1)) * sx;
                // Three quarters smooth, a quarter fine grain: the sum stays within the amount.
                const float grain = 2 * Unit(Hash(seed ^ 0x9e3779b9u, x, y)) - 1;
                _value[Index(x, y)] *= 1 + amount * (0.75f * (top + (bottom - top) * sy) + 0.25f * grain);
            }
    }
    void Scale(int x, int y, float f) {
        if (Inside(x, y)) _value[Index(x, y)] *= f;
    }
    void Paint(int x, int y, Color c) {
        if (!Inside(x, y)) return;
        Color& o = _over[Index(x, y)];
        const float a = c.a / 255.0f;
        auto mix = [a](std::uint8_t under, std::uint8_t over) { return static_cast<std::uint8_t>(under + (over - under) * a); };
        o = o.a == 0 ? c : Color{mix(o.r, c.r), mix(o.g, c.g), mix(o.b, c.b), std::max(o.a, c.a)};
    }
    void Disc(float cx, float cy, float r, const std::function<void(int, int)>& plot) {
        for (int y = static_cast<int>(cy - r); y <= static_cast<int>(cy + r) + 1; ++y)
            for (int x = static_cast<int>(cx - r); x <= static_cast<int>(cx + r) + 1; ++x)
                if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r) plot((x + kSide) % kSide, (y + kSide) % kSide);
    }
    Color Base() const { return _base; }

    SDL_Surface* ToSurface() const {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888);
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                const float v = _value[Index(x, y)];
                auto ch = [v](std::uint8_t c) { return static_cast<Uint32>(std::clamp(std::lround(c * v), 0L, 255L)); };
                Uint32 r = ch(_base.r), g = ch(_base.g), b = ch(_base.b);
                const Color o = _over[Index(x, y)];
                if (o.a > 0) {
                    const float a = o.a / 255.0f;
                    r = static_cast<Uint32>(std::lround(r + (o.r - static_cast<float>(r)) * a));
                    g = static_cast<Uint32>(std::lround(g + (o.g - static_cast<float>(g)) * a));
                    b = static_cast<Uint32>(std::lround(b + (o.b - static_cast<float>(b)) * a));
                }
                *reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4) = 0xff000000u | r << 16 | g << 8 | b;
            }
        return s;
    }

private:
    static bool Inside(int x, int y) { return x >= 0 && y >= 0 && x < kSide && y < kSide; }
    static size_t Index(int x, int y) { return static_cast<size_t>(y) * kSide + static_cast<size_t>(x); }

    Color _base;
    std::vector<float> _value;
    std::vector<Color> _over;
};

Color Rgb(std::uint32_t rgb, std::uint8_t a = 255) {
    return {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8), static_cast<std::uint8_t>(rgb), a};
}

using Marks = std::function<void(Texture&, std::uint32_t)>;

// Each world's marks on its walls, by builder name.
const std::map<std::string, Marks>& WallMarks() {
    static const std::map<std::string, Marks> marks = {
        {"galleries", [](Texture& t, std::uint32_t) {
             // Two pit props and the cap beam across them, darker timber with a lit edge.
             for (int x0 : {6, 40})
                 for (int y = 0; y < kSide; ++y)
                     for (int x = x0; x < x0 + 8; ++x) t.Scale(x, y, x == x0 ? 1.25f : 0.72f + 0.03f * ((y / 5) % 2));
             for (int y = 0; y < 7; ++y)
                 for (int x = 0; x < kSide; ++x) t.Scale(x, y, y == 6 ? 0.6f : 0.78f);
         }},
        {"saltdeeps", [](Texture& t, std::uint32_t seed) {
             // Slate beds and salt crystals crusting them.
             for (int y : {14, 31, 50})
                 for (int x = 0; x < kSide; ++x) t.Scale(x, y + static_cast<int>(2 * std::sin(x * 0.2f)), 0.8f);
             for (int i = 0; i < 40; ++i) {
                 const int x = static_cast<int>(Hash(seed, i, 1) % kSide), y = static_cast<int>(Hash(seed, i, 2) % kSide);
                 t.Paint(x, y, Rgb(0xF2F7F8, 200));
                 if (i % 3 == 0) t.Paint(x + 1, y, Rgb(0xE6EEF0, 150));
             }
         }},
        {"glowgrove", [](Texture& t, std::uint32_t seed) {
             // Moss in soft patches and a few glowing caps.
             for (int i = 0; i < 6; ++i)
                 t.Disc(static_cast<float>(Hash(seed, i, 3) % kSide), static_cast<float>(Hash(seed, i, 4) % kSide),
                        5 + static_cast<float>(Hash(seed, i, 5) % 5), [&](int x, int y) { t.Paint(x, y, Rgb(0x4F7A3A, 110)); });
             for (int i = 0; i < 5; ++i)
                 t.Disc(static_cast<float>(Hash(seed, i, 6) % kSide), static_cast<float>(Hash(seed, i, 7) % kSide), 1.6f,
                        [&](int x, int y) { t.Paint(x, y, Rgb(0xB4E36B, 230)); });
         }},
        {"foundry", [](Texture& t, std::uint32_t) {
             // Iron plates with seams and rivets, and a hot pipe across.
             for (int y = 0; y < kSide; ++y)
                 for (int x = 0; x < kSide; ++x)
                     if (x % 32 == 0 || y % 32 == 0) t.Scale(x, y, 0.62f);
             for (int y = 4; y < kSide; y += 32)
                 for (int x = 4; x < kSide; x += 8)
                     t.Disc(static_cast<float>(x), static_cast<float>(y), 1.2f, [&](int px, int py) { t.Scale(px, py, 1.35f); });
             for (int y = 44; y < 52; ++y)
                 for (int x = 0; x < kSide; ++x) t.Paint(x, y, Rgb(y < 46 ? 0xE0913A : 0xC97A2B, 200));
         }},
        {"ossuary", [](Texture& t, std::uint32_t seed) {
             // Courses of packed bones and, here and there, a skull.
             for (int row = 0; row < 8; ++row)
                 for (int col = 0; col < 4; ++col) {
                     const float cx = col * 16 + 8 + (row % 2 ? 8.0f : 0.0f), cy = row * 8 + 4.0f;
                     for (int x = -6; x <= 6; ++x) t.Paint(static_cast<int>(cx) + x, static_cast<int>(cy), Rgb(0xEDE6D3, 170));
                     for (float end : {-6.0f, 6.0f})
                         t.Disc(cx + end, cy, 1.8f, [&](int x, int y) { t.Paint(x, y, Rgb(0xEDE6D3, 170)); });
                     if (Hash(seed, row, col) % 9 == 0) {
                         t.Disc(cx, cy, 3.5f, [&](int x, int y) { t.Paint(x, y, Rgb(0xF4EFE2, 230)); });
                         t.Paint(static_cast<int>(cx) - 1, static_cast<int>(cy), Rgb(0x3E382F));
                         t.Paint(static_cast<int>(cx) + 1, static_cast<int>(cy), Rgb(0x3E382F));
                     }
                 }
         }},
        {"embervault", [](Texture& t, std::uint32_t seed) {
             // Basalt columns and the glowing seams between them.
             for (int x0 = 0; x0 < kSide; x0 += 16)
                 for (int y = 0; y < kSide; ++y) t.Scale(x0, y, 0.65f);
             for (int seam = 0; seam < 3; ++seam) {
                 int x = static_cast<int>(Hash(seed, seam, 8) % kSide);
                 for (int y = 0; y < kSide; ++y) {
                     x += static_cast<int>(Hash(seed, seam, y) % 3) - 1;
                     t.Paint(x, y, Rgb(0xFF8C1A, 220));
                     t.Paint(x + 1, y, Rgb(0xE86F0C, 120));
                 }
             }
         }},
        {"heartfire", [](Texture& t, std::uint32_t seed) {
             // Glassy obsidian with a sheen, flecked with gilt.
             for (int y = 0; y < kSide; ++y)
                 for (int x = 0; x < kSide; ++x)
                     if ((x + y) % kSide < 6) t.Scale(x, y, 1.18f);
             for (int i = 0; i < 14; ++i)
                 t.Paint(static_cast<int>(Hash(seed, i, 9) % kSide), static_cast<int>(Hash(seed, i, 10) % kSide), Rgb(0xF2C14E, 230));
         }},
    };
    return marks;
}

// A door's planks: a darker line between boards, the grain running down.
void Planks(Texture& t, std::uint32_t seed) {
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            if (x % 16 == 0) t.Scale(x, y, 0.7f);
            else if (Hash(seed, x, 77) % 5 == 0) t.Scale(x, y, 0.93f);
        }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: cq_textures TILES_DIR OUT_DIR\n", stderr);
        return 2;
    }
    const std::string suffix = "_textures.json";
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(argv[1], ec)) {
        const std::string name = e.path().filename().string();
        if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
            files.push_back(e.path());
    }
    if (ec) {
        std::fprintf(stderr, "cq_textures: %s: %s\n", argv[1], ec.message().c_str());
        return 1;
    }
    std::sort(files.begin(), files.end());
    int made = 0, faults = 0;
    for (const auto& file : files) {
        const std::string name = file.filename().string();
        const std::string builder = name.substr(0, name.size() - suffix.size());
        const auto doc = nlohmann::json::parse(cqtools::ReadAll(file), nullptr, false);
        const auto fault = [&](const std::string& field, const std::string& what) {
            std::fprintf(stderr, "cq_textures: %s: field %s: %s\n", file.string().c_str(), field.c_str(), what.c_str());
            ++faults;
        };
        if (!doc.is_object() || !doc.contains("textures") || !doc["textures"].is_object()) {
            fault("textures", "missing or not an object of material to colour");
            continue;
        }
        const float noise = doc.value("noise", 0.06f);
        if (!(noise >= 0 && noise < 0.5f)) {
            fault("noise", "not a share between 0 and 0.5");
            continue;
        }
        const auto marks = WallMarks().find(builder);
        for (const auto& [material, value] : doc["textures"].items()) {
            const bool wall = material.find("_wall_") != std::string::npos, door = material.find("_door_") != std::string::npos;
            if (!wall && !door) continue;  // the floor, ceiling and posts are drawn flat
            const auto colour = value.is_string() ? Color::Parse(value.get<std::string>()) : std::nullopt;
            if (!colour) {
                fault("textures." + material, "not a colour");
                continue;
            }
            Texture t(*colour);
            const std::uint32_t seed = Seed(material);
            t.Noise(noise, seed);
            if (door) Planks(t, seed);
            else if (marks != WallMarks().end()) marks->second(t, seed);
            SDL_Surface* s = t.ToSurface();
            std::string error;
            const fs::path out = fs::path(argv[2]) / (builder + "_textures") / (material + ".png");
            if (!cqtools::SavePngIfChanged(s, out, error)) {
                std::fprintf(stderr, "cq_textures: %s: cannot be written: %s\n", out.string().c_str(), error.c_str());
                ++faults;
            } else {
                ++made;
            }
            SDL_FreeSurface(s);
        }
    }
    std::printf("cq_textures: %d textures in %s\n", made, argv[2]);
    return faults == 0 ? 0 : 1;
}
