// Composes the game's pictures from its own parts: the tile sets' colours, the icons the build drew from
// the emoji font, the text font and the style guide's colours.
//   cq_pictures CONTENT_DIR ICON_DIR SHARE_DIR
//     ICON_DIR/ui_pictures/title.png      the title's backdrop: the Stack on the cliff under the night
//     SHARE_DIR/shareImg/houseUpShare.jpg the house grew a floor
//     SHARE_DIR/shareImg/deadShare.jpg    a run ended in the dark
//     SHARE_DIR/shareImg/hero<id>.jpg     a hero unlocked (its face from the heroes' panel), one per row of the
//                                         hero table
// The share pictures keep the names the game asks for, and hold PNG data (what the sharing reads).
// Files whose bytes are already right are left alone.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/render/Canvas.h"
#include "engine/render/Texture.h"
#include "engine/sdl/SdlBackend.h"
#include "ToolFiles.h"

namespace {

namespace fs = std::filesystem;
using eng::Color;
using eng::Rect;
using eng::Vec2;

constexpr Color kNight = Color::Rgb(0x13161D);
constexpr Color kSlate = Color::Rgb(0x232834);
constexpr Color kSlateLight = Color::Rgb(0x2E3442);
constexpr Color kParchment = Color::Rgb(0xE9DDC3);
constexpr Color kInk = Color::Rgb(0x2B2118);
constexpr Color kLantern = Color::Rgb(0xF2A93B);
constexpr Color kTextOnDark = Color::Rgb(0xF3EBDD);
constexpr Color kGold = Color::Rgb(0xE8C35A);

float Hash(int x, int salt) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 2654435761u ^ static_cast<std::uint32_t>(salt) * 40503u;
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    return static_cast<float>(h % 10000u) / 10000.0f;
}

Color Scaled(Color c, float f) {
    auto ch = [f](std::uint8_t v) { return static_cast<std::uint8_t>(std::clamp(v * f, 0.0f, 255.0f)); };
    return {ch(c.r), ch(c.g), ch(c.b), c.a};
}
Color Alpha(Color c, std::uint8_t a) { return {c.r, c.g, c.b, a}; }

// The parts the pictures are made of.
class Parts {
public:
    Parts(fs::path content, fs::path icons) : _content(std::move(content)), _icons(std::move(icons)) {}

    // A tile set's colours by part ("wall", "door", "floor", "ceiling", "post"), the first of each.
    Color Tile(const std::string& builder, const std::string& part, Color fallback) {
        auto& palette = _palettes[builder];
        if (palette.empty()) {
            const auto doc = nlohmann::json::parse(cqtools::ReadAll(_content / "tiles" / (builder + "_textures.json")), nullptr, false);
            if (doc.is_object() && doc.contains("textures") && doc["textures"].is_object())
                for (const auto& [name, value] : doc["textures"].items())
                    if (auto c = value.is_string() ? Color::Parse(value.get<std::string>()) : std::nullopt) palette[name] = *c;
            palette["-"] = fallback;  // read once, even when the set has no file
        }
        const auto it = palette.find(builder + "_" + part + "_1");
        return it == palette.end() ? fallback : it->second;
    }

    // An icon the build drew, by archive folder and key; none when it was not drawn.
    std::shared_ptr<eng::Texture> Icon(const std::string& archive, const std::string& key) {
        const fs::path file = _icons / archive / (key + ".png");
        std::string error;
        const std::string bytes = cqtools::ReadAll(file);
        return bytes.empty() ? nullptr : eng::Texture::FromPng(bytes, file.string(), error);
    }

    // The face the heroes' panel shows for a hero (an emoji of its "Hero<id>/Unlocked/Face" text), or "".
    std::string HeroFace(int id) const {
        const auto doc = nlohmann::json::parse(cqtools::ReadAll(_content / "ui" / "Heroes.json"), nullptr, false);
        return Find(doc, {"Hero" + std::to_string(id), "Unlocked", "Face"});
    }

    nlohmann::json Table(const std::string& name) const {
        const auto doc = nlohmann::json::parse(cqtools::ReadAll(_content / "tables" / (name + ".json")), nullptr, false);
        return doc.is_array() ? doc : nlohmann::json::array();
    }

private:
    // The text of the object reached by the names in order (each a child of the one before), searched
    // from anywhere below `object`.
    static std::string Find(const nlohmann::json& object, const std::vector<std::string>& names, size_t matched = 0) {
        if (!object.is_object()) return {};
        const bool here = object.value("name", "") == names[matched];
        if (here && matched + 1 == names.size()) {
            for (const auto& c : object.value("components", nlohmann::json::array()))
                if (c.is_object() && c.value("type", "") == "Text") return c.value("text", "");
            return {};
        }
        for (const auto& child : object.value("children", nlohmann::json::array())) {
            std::string found = Find(child, names, here ? matched + 1 : 0);
            if (found.empty() && here) found = Find(child, names, 0);
            if (!found.empty()) return found;
        }
        return {};
    }

    fs::path _content, _icons;
    std::map<std::string, std::map<std::string, Color>> _palettes;
};

void Sprite(eng::Canvas& c, const std::shared_ptr<eng::Texture>& t, Rect r, Color tint = Color::White()) {
    if (t) c.DrawSprite(*t, r, tint);
}

void Text(eng::Canvas& c, const std::string& text, Rect box, float size, Color colour) {
    eng::TextStyle style;
    style.size = size;
    style.color = colour;
    style.align = eng::HAlign::Center;
    style.valign = eng::VAlign::Middle;
    style.wrap = false;
    c.DrawText(text, box, style);
}

// Night sky over the sea: bands darkening upwards, stars, and the sea's glints.
void Sky(eng::Canvas& c, Vec2 size, float horizon) {
    constexpr int kBands = 24;
    for (int i = 0; i < kBands; ++i) {
        const float t = static_cast<float>(i) / kBands;
        const Color band{static_cast<std::uint8_t>(kNight.r + (kSlateLight.r - kNight.r) * t),
                         static_cast<std::uint8_t>(kNight.g + (kSlateLight.g - kNight.g) * t),
                         static_cast<std::uint8_t>(kNight.b + (kSlateLight.b - kNight.b) * t), 255};
        c.FillRect({0, horizon * t, size.x, horizon / kBands + 1}, band);
    }
    for (int i = 0; i < 90; ++i) {
        const float x = Hash(i, 1) * size.x, y = Hash(i, 2) * horizon * 0.85f, s = 1 + 2 * Hash(i, 3);
        c.FillRect({x, y, s, s}, Alpha(kTextOnDark, static_cast<std::uint8_t>(90 + 150 * Hash(i, 4))));
    }
    c.FillRect({0, horizon, size.x, size.y - horizon}, Color::Rgb(0x1A2633));
    for (int i = 0; i < 60; ++i) {
        const float x = Hash(i, 5) * size.x, y = horizon + 6 + Hash(i, 6) * (size.y - horizon);
        c.FillRect({x, y, 10 + 30 * Hash(i, 7), 2}, Alpha(Color::Rgb(0x4E8FD6), 70));
    }
}

// One room seen from the front: back wall, ceiling and floor as trapezoids, side walls, posts.
void Room(eng::Canvas& c, Parts& parts, const std::string& builder, Rect r, bool lit) {
    const Color wall = parts.Tile(builder, "wall", Color::Rgb(0x5B4636));
    const Color floor = parts.Tile(builder, "floor", Color::Rgb(0x3E342B));
    const Color ceil = parts.Tile(builder, "ceiling", Color::Rgb(0x2E2620));
    const Color post = parts.Tile(builder, "post", Color::Rgb(0x9C6B3C));
    const Rect b{r.x + r.w * 0.22f, r.y + r.h * 0.2f, r.w * 0.56f, r.h * 0.52f};
    const Vec2 tl{r.x, r.y}, tr{r.Right(), r.y}, br{r.Right(), r.Bottom()}, bl{r.x, r.Bottom()};
    const Vec2 btl{b.x, b.y}, btr{b.Right(), b.y}, bbr{b.Right(), b.Bottom()}, bbl{b.x, b.Bottom()};
    c.FillRect(b, lit ? Scaled(wall, 1.25f) : wall);
    c.FillQuad({tl, tr, btr, btl}, ceil);
    c.FillQuad({bbl, bbr, br, bl}, floor);
    c.FillQuad({tl, btl, bbl, bl}, Scaled(wall, 0.8f));
    c.FillQuad({btr, tr, br, bbr}, Scaled(wall, 0.66f));
    if (lit) c.FillRect(b, Alpha(kLantern, 40));
    const float postW = r.w * 0.07f;
    c.FillRect({r.x, r.y, postW, r.h}, post);
    c.FillRect({r.Right() - postW, r.y, postW, r.h}, Scaled(post, 0.9f));
    c.FillRect({r.x, r.y, r.w, r.h * 0.06f}, Scaled(post, 0.85f));
}

// The Stack: floors of rooms on the cliff, each room holding one of the given icons; the top floor is
// the newest and glows when `building`.
void Tower(eng::Canvas& c, Parts& parts, Rect area, int floors, const std::vector<std::shared_ptr<eng::Texture>>& icons,
           bool building) {
    const float room = std::min(area.w / 3, area.h / (static_cast<float>(floors) + 0.8f));
    const float x0 = area.x + (area.w - room * 3) / 2;
    // A pitched slate roof with a chimney, its eaves over the walls.
    const float eaves = area.Bottom() - room * floors;
    const Vec2 left{x0 - room * 0.2f, eaves}, right{x0 + room * 3.2f, eaves}, ridge{x0 + room * 1.5f, eaves - room * 0.75f};
    c.FillRect({x0 + room * 2.2f, eaves - room * 0.75f, room * 0.28f, room * 0.6f}, Color::Rgb(0x4A3A2E));
    c.FillQuad({left, ridge, ridge, right}, Color::Rgb(0x3A3F4E));
    c.FillQuad({Vec2{left.x, left.y - 4}, Vec2{ridge.x, ridge.y - 4}, ridge, left}, Color::Rgb(0x5A6072));
    size_t icon = 0;
    for (int f = 0; f < floors; ++f)
        for (int i = 0; i < 3; ++i) {
            const Rect r{x0 + room * i, area.Bottom() - room * (f + 1), room, room};
            const bool top = f == floors - 1;
            // Rooms with a relic are lit; the newest floor glows while it is built.
            const bool relic = !icons.empty() && (f + i) % 2 == 0;
            Room(c, parts, "galleries", r, relic || (top && building));
            if (relic) Sprite(c, icons[icon++ % icons.size()], {r.x + room * 0.28f, r.y + room * 0.26f, room * 0.44f, room * 0.44f});
        }
    if (building)
        c.FillRoundedRect({x0 - 6, area.Bottom() - room * floors - 6, room * 3 + 12, room + 12}, 10, Alpha(kLantern, 60));
}

void Cliff(eng::Canvas& c, Vec2 size, float top) {
    c.FillQuad({Vec2{0, top}, Vec2{size.x * 0.78f, top}, Vec2{size.x * 0.9f, size.y}, Vec2{0, size.y}}, kSlate);
    c.FillQuad({Vec2{0, top}, Vec2{size.x * 0.78f, top}, Vec2{size.x * 0.8f, top + 14}, Vec2{0, top + 14}},
               Color::Rgb(0x6B4A6E));  // heather along the edge
}

void Banner(eng::Canvas& c, Rect r, const std::string& text, float size) {
    c.FillRoundedRect({r.x + 4, r.y + 8, r.w, r.h}, 12, {0, 0, 0, 90});
    c.FillRoundedRect(r, 12, Scaled(kParchment, 0.8f));
    c.FillRoundedRect({r.x + 2, r.y + 2, r.w - 4, r.h - 4}, 11, kParchment);
    Text(c, text, r, size, kInk);
}

std::vector<std::shared_ptr<eng::Texture>> Icons(Parts& parts, const std::string& archive, const nlohmann::json& rows,
                                                 const char* field, size_t most) {
    std::vector<std::shared_ptr<eng::Texture>> out;
    for (const auto& row : rows) {
        if (out.size() >= most) break;
        if (row.is_object() && row.contains(field) && row[field].is_string())
            if (auto t = parts.Icon(archive, row[field].get<std::string>())) out.push_back(t);
    }
    return out;
}

using Painter = void (*)(eng::Canvas&, Parts&, Vec2, int);

void Moon(eng::Canvas& c, Vec2 at, float r) {
    for (int i = 3; i > 0; --i) c.FillRoundedRect({at.x - r * (1 + 0.3f * i), at.y - r * (1 + 0.3f * i), 2 * r * (1 + 0.3f * i), 2 * r * (1 + 0.3f * i)},
                                                  r * (1 + 0.3f * i), Alpha(kTextOnDark, 10));
    c.FillRoundedRect({at.x - r, at.y - r, 2 * r, 2 * r}, r, Color::Rgb(0xE9E2CF));
    c.FillRoundedRect({at.x - r * 0.3f, at.y - r * 0.45f, r * 0.5f, r * 0.5f}, r * 0.25f, Color::Rgb(0xD5CCB4));
}

void Title(eng::Canvas& c, Parts& parts, Vec2 s, int) {
    Sky(c, s, s.y * 0.62f);
    Moon(c, {s.x * 0.8f, s.y * 0.34f}, 30);  // below the title's name and tagline
    Cliff(c, s, s.y * 0.7f);
    const auto artifacts = Icons(parts, "ui_artifacts", parts.Table("ArtifactList"), "texture", 12);
    Tower(c, parts, {s.x * 0.1f, s.y * 0.3f, s.x * 0.54f, s.y * 0.4f}, 3, artifacts, false);
    // The lamp-bearer's lantern on the path to the shaft.
    c.FillRoundedRect({s.x * 0.66f - 30, s.y * 0.63f - 30, 124, 124}, 62, Alpha(kLantern, 40));
    c.FillRoundedRect({s.x * 0.66f - 12, s.y * 0.63f - 12, 88, 88}, 44, Alpha(kLantern, 50));
    Sprite(c, parts.Icon("events", "c_light_lampstand"), {s.x * 0.66f, s.y * 0.63f, 64, 64});
}

void HouseUp(eng::Canvas& c, Parts& parts, Vec2 s, int) {
    Sky(c, s, s.y * 0.72f);
    Cliff(c, s, s.y * 0.82f);
    const auto artifacts = Icons(parts, "ui_artifacts", parts.Table("ArtifactList"), "texture", 12);
    Tower(c, parts, {s.x * 0.2f, s.y * 0.2f, s.x * 0.6f, s.y * 0.62f}, 4, artifacts, true);
    Sprite(c, parts.Icon("ui_floor", "coin"), {s.x * 0.82f, s.y * 0.24f, 56, 56});
    Banner(c, {s.x * 0.1f, s.y * 0.05f, s.x * 0.8f, 72}, "Cragmoor Quest", 40);
}

void Dead(eng::Canvas& c, Parts& parts, Vec2 s, int) {
    c.Clear(kNight);
    const Rect room{s.x * 0.12f, s.y * 0.2f, s.x * 0.76f, s.x * 0.76f};
    Room(c, parts, "galleries", room, false);
    Sprite(c, parts.Icon("events", "c_fallen_miner"), {room.x + room.w * 0.3f, room.y + room.h * 0.3f, room.w * 0.4f, room.w * 0.4f});
    // The lantern gone out: the edges darken towards black.
    for (int i = 0; i < 8; ++i) {
        const float in = static_cast<float>(i) * s.x * 0.02f;
        c.FillRect({0, 0, s.x, in + 8}, {0, 0, 0, 40});
        c.FillRect({0, s.y - in - 8, s.x, in + 8}, {0, 0, 0, 40});
        c.FillRect({0, 0, in + 8, s.y}, {0, 0, 0, 40});
        c.FillRect({s.x - in - 8, 0, in + 8, s.y}, {0, 0, 0, 40});
    }
    Banner(c, {s.x * 0.1f, s.y * 0.05f, s.x * 0.8f, 72}, "Cragmoor Quest", 40);
}

void Hero(eng::Canvas& c, Parts& parts, Vec2 s, int id) {
    Sky(c, s, s.y * 0.7f);
    Cliff(c, s, s.y * 0.8f);
    // The hero in a lit room, and below it the relics of the set that unlocks it (none for a hero the
    // player starts with).
    const auto heroes = parts.Table("HeroList");
    const std::string hero = heroes.size() > static_cast<size_t>(id) ? heroes[static_cast<size_t>(id)].value("key", "") : "";
    nlohmann::json relics = nlohmann::json::array();
    for (const auto& set : parts.Table("ArtifactSetList"))
        if (set.is_object() && !hero.empty() && set.value("player", "") == hero && set.contains("artifacts") && set["artifacts"].is_array())
            for (const auto& artifact : parts.Table("ArtifactList"))
                for (const auto& key : set["artifacts"])
                    if (artifact.is_object() && key.is_string() && artifact.value("key", "") == key.get<std::string>()) relics.push_back(artifact);
    const auto artifacts = Icons(parts, "ui_artifacts", relics, "texture", 6);
    const Rect card{s.x * 0.18f, s.y * 0.17f, s.x * 0.64f, s.y * 0.66f};
    c.FillRoundedRect({card.x + 6, card.y + 10, card.w, card.h}, 12, {0, 0, 0, 90});
    c.FillRoundedRect(card, 12, kParchment);
    const Rect room{card.x + card.w * 0.18f, card.y + card.w * 0.08f, card.w * 0.64f, card.w * 0.64f};
    Room(c, parts, "galleries", room, true);
    // The hero's face as the heroes' panel shows it (the fonts hold what the panels show), else the lamp.
    const Rect faceBox{room.x + room.w * 0.25f, room.y + room.h * 0.2f, room.w * 0.5f, room.w * 0.5f};
    const std::string face = parts.HeroFace(id);
    if (!face.empty()) Text(c, face, faceBox, faceBox.w * 0.8f, kTextOnDark);
    else Sprite(c, parts.Icon("events", "c_light_lampstand"), faceBox);
    const float slot = (card.w - 24) / 6;
    c.FillRect({card.x + 24, room.Bottom() + 14, card.w - 48, 3}, kGold);
    const float row = card.x + (card.w - slot * static_cast<float>(artifacts.size())) / 2;
    for (size_t i = 0; i < artifacts.size(); ++i)
        Sprite(c, artifacts[i], {row + static_cast<float>(i) * slot + 2, room.Bottom() + 30, slot - 4, slot - 4});
    Banner(c, {s.x * 0.1f, s.y * 0.05f, s.x * 0.8f, 72}, "Cragmoor Quest", 40);
}

bool Paint(eng::SdlBackend& backend, Parts& parts, Painter painter, int arg, const fs::path& out, std::string& error) {
    eng::Canvas& canvas = backend.BeginFrame();
    canvas.Clear(kNight);
    painter(canvas, parts, backend.Size(), arg);
    backend.EndFrame();
    const fs::path temp = out.string() + ".part";
    std::error_code ec;
    fs::create_directories(out.parent_path(), ec);
    return backend.SavePng(temp.string(), error) && cqtools::ReplaceIfChanged(temp, out, error);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fputs("usage: cq_pictures CONTENT_DIR ICON_DIR SHARE_DIR\n", stderr);
        return 2;
    }
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    Parts parts(argv[1], argv[2]);
    struct Job {
        int width, height;
        Painter painter;
        int arg;
        fs::path out;
    };
    std::vector<Job> jobs = {{540, 960, Title, 0, fs::path(argv[2]) / "ui_pictures/title.png"},
                             {720, 720, HouseUp, 0, fs::path(argv[3]) / "shareImg/houseUpShare.jpg"},
                             {720, 720, Dead, 0, fs::path(argv[3]) / "shareImg/deadShare.jpg"}};
    const auto heroes = parts.Table("HeroList");
    for (size_t i = 0; i < heroes.size(); ++i)
        jobs.push_back({720, 720, Hero, static_cast<int>(i), fs::path(argv[3]) / ("shareImg/hero" + std::to_string(i) + ".jpg")});
    int faults = 0;
    for (const auto& job : jobs) {
        std::string error;
        eng::SdlBackendOptions options;
        options.headless = true;
        options.width = job.width;
        options.height = job.height;
        auto backend = eng::SdlBackend::Open(options, error);
        if (!backend || !Paint(*backend, parts, job.painter, job.arg, job.out, error)) {
            std::fprintf(stderr, "cq_pictures: %s: %s\n", job.out.string().c_str(), error.c_str());
            ++faults;
        }
    }
    std::printf("cq_pictures: %zu pictures\n", jobs.size() - static_cast<size_t>(faults));
    return faults == 0 ? 0 : 1;
}
