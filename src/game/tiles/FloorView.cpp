#include "game/tiles/FloorView.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "engine/render/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/data/CardList.h"
#include "game/data/DataManager.h"
#include "game/data/InventoryItemList.h"
#include "game/assets/AssetBundles.h"
#include "game/data/LevelList.h"
#include "game/dungeon/LevelAssetFinder.h"
#include "game/dungeon/LevelManager.h"
#include "game/dungeon/LootManager.h"
#include "game/dungeon/MapManager.h"
#include "game/dungeon/RoomDressing.h"
#include "game/dungeon/TileController.h"
#include "game/frame/EventArgs.h"
#include "game/frame/EventHandler.h"
#include "game/frame/EventNames.h"
#include "game/frame/GameEventDispatcher.h"
#include "game/frame/GameManager.h"
#include "game/frame/Log.h"

namespace cq {

namespace {

using Part = RoomDressing::Part;

constexpr eng::Color kLantern = eng::Color::Rgb(0xF2A93B);
constexpr eng::Color kRock = eng::Color::Rgb(0x4F4943);
constexpr eng::Color kDoor = eng::Color::Rgb(0x7A4E24);
constexpr eng::Color kIron = eng::Color::Rgb(0x2B2118);
constexpr eng::Color kKnob = eng::Color::Rgb(0xC9A15A);
constexpr eng::Color kDanger = eng::Color::Rgb(0xD9483B);
constexpr eng::Color kFrost = eng::Color::Rgb(0x4E8FD6);
constexpr float kNoise = 0.06f;  // value noise of a material, either way

eng::Color Scaled(eng::Color c, float f) {
    auto ch = [f](std::uint8_t v) {
        return static_cast<std::uint8_t>(std::clamp(static_cast<float>(v) * f, 0.0f, 255.0f));
    };
    return {ch(c.r), ch(c.g), ch(c.b), c.a};
}

eng::Color WithAlpha(eng::Color c, std::uint8_t a) { return {c.r, c.g, c.b, a}; }

// The same small change of value for the same room and part, frame after frame.
float Noise(int x, int y, int salt) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(y) * 19349663u ^
                      static_cast<std::uint32_t>(salt) * 83492791u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return 1.0f + kNoise * (static_cast<float>(h % 2001u) / 1000.0f - 1.0f);
}

eng::Rect Inset(const eng::Rect& r, float l, float t, float rr, float b) {
    return {r.x + l, r.y + t, r.w - l - rr, r.h - t - b};
}

// Darkens the rectangle's rim in a few steps, strongest at the edge.
void Vignette(eng::Canvas& canvas, const eng::Rect& r, std::uint8_t strength) {
    constexpr int kSteps = 4;
    const float band = std::min(r.w, r.h) * 0.035f;
    for (int i = 0; i < kSteps; ++i) {
        const float in = band * static_cast<float>(i);
        const eng::Rect e = Inset(r, in, in, in, in);
        const eng::Color c{0, 0, 0, static_cast<std::uint8_t>(strength * (kSteps - i) / kSteps)};
        canvas.FillRect({e.x, e.y, e.w, band}, c);
        canvas.FillRect({e.x, e.Bottom() - band, e.w, band}, c);
        canvas.FillRect({e.x, e.y + band, band, e.h - 2 * band}, c);
        canvas.FillRect({e.Right() - band, e.y + band, band, e.h - 2 * band}, c);
    }
}

void Outline(eng::Canvas& canvas, const eng::Rect& r, float width, eng::Color c) {
    canvas.FillRect({r.x, r.y, r.w, width}, c);
    canvas.FillRect({r.x, r.Bottom() - width, r.w, width}, c);
    canvas.FillRect({r.x, r.y + width, width, r.h - 2 * width}, c);
    canvas.FillRect({r.Right() - width, r.y + width, width, r.h - 2 * width}, c);
}

}  // namespace

bool FloorView::ReadPalette(const std::string& json, Palette& palette, std::string& fault) {
    const nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (!doc.is_object()) {
        fault = "not a JSON object";
        return false;
    }
    const auto textures = doc.find("textures");
    if (textures == doc.end() || !textures->is_object()) {
        fault = "textures: missing or not an object";
        return false;
    }
    Palette read;
    for (const auto& [name, value] : textures->items()) {
        const auto colour = value.is_string() ? eng::Color::Parse(value.get<std::string>()) : std::nullopt;
        if (!colour) {
            fault = "textures." + name + ": not a colour";
            return false;
        }
        read[name] = *colour;
    }
    palette = std::move(read);
    return true;
}

bool FloorView::ReadEmoji(const std::string& json, std::string_view group, Models& emoji, std::string& fault) {
    const nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    const std::string name(group);
    const auto found = doc.is_object() ? doc.find(name) : doc.end();
    if (!doc.is_object() || found == doc.end() || !found->is_object()) {
        fault = name + ": missing or not an object";
        return false;
    }
    Models read;
    for (const auto& [key, value] : found->items()) {
        if (!value.is_string() || value.get<std::string>().empty()) {
            fault = name + "." + key + ": not an emoji";
            return false;
        }
        read[key] = value.get<std::string>();
    }
    emoji = std::move(read);
    return true;
}

void FloorView::DrawLoot(eng::Canvas& canvas, const eng::Rect& room, int x, int y) const {
    const GameManager* gm = GameManager::Instance();
    LootManager* loot = gm ? gm->LootManager() : nullptr;
    const LootManager::Loot* lying = loot ? loot->GetLoot(x, y) : nullptr;
    const DataManager* data = DataManager::Instance();
    if (!lying || !data) return;
    const float s = room.w, icon = s * 0.2f;
    eng::TextStyle style;
    style.size = icon * 0.8f;
    style.align = eng::HAlign::Center;
    style.valign = eng::VAlign::Middle;
    style.wrap = false;
    style.richText = false;
    // A row of small icons along the floor's front edge, from the right, at most four.
    float at = room.Right() - s * 0.1f - icon;
    int shown = 0;
    for (const auto& kind : lying->loots) {
        const InventoryItemInfo* item = data->GetData<InventoryItemInfo>(kind.key);
        const auto it = item ? _itemIcons.find(item->icon) : _itemIcons.end();
        if (it == _itemIcons.end()) continue;
        const eng::Rect r{at, room.Bottom() - icon - s * 0.05f, icon, icon};
        canvas.FillRoundedRect(r, icon / 2, {0, 0, 0, 90});
        canvas.DrawText(it->second, r, style);
        at -= icon * 1.05f;
        if (++shown == 4) break;
    }
}

namespace {
FloorView* s_current = nullptr;
}  // namespace

FloorView* FloorView::Current() { return s_current; }

bool FloorView::RoomRect(int x, int y, eng::Rect& screen) const {
    std::vector<const TileController*> nodes;
    Collect(nodes);
    for (const TileController* n : nodes)
        if (n->_x == x && n->_y == y) {
            screen = Fit(eng::RectTransform::ScreenSize(), nodes).RoomRect(x, y);
            return true;
        }
    return false;
}

void FloorView::Awake() {
    if (!s_current) {
        s_current = this;
        eng::PointerRouter::SetWorldHandler(this);
    }
    auto cell = [](const EventArgs& a) { return std::make_pair(a.Int(0), a.Int(1)); };
    _listeners = {
        {EventNames::EnterFloor, [this](const EventArgs&) { _monsters.clear(); return false; }},
        {EventNames::BeginBattle, [this, cell](const EventArgs& a) { _monsters[cell(a)] = {a.Int(2), a.Int(3)}; return false; }},
        {EventNames::EnemyHPChanged, [this, cell](const EventArgs& a) {
             if (auto it = _monsters.find(cell(a)); it != _monsters.end()) it->second.hp = a.Int(2);
             return false;
         }},
        {EventNames::EnemyAtkChanged, [this, cell](const EventArgs& a) {
             if (auto it = _monsters.find(cell(a)); it != _monsters.end()) it->second.atk = a.Int(2);
             return false;
         }},
        {EventNames::LeftBattle, [this, cell](const EventArgs& a) { _monsters.erase(cell(a)); return false; }},
    };
    // Early, and never ending a dispatch: the view only watches.
    if (auto* bus = GameEventDispatcher::Instance())
        for (auto& [name, fn] : _listeners) bus->Register(name, EventHandler::Of(fn), 50);
}

void FloorView::OnDestroy() {
    if (s_current == this) {
        s_current = nullptr;
        eng::PointerRouter::SetWorldHandler(nullptr);
    }
    if (auto* bus = GameEventDispatcher::Instance())
        for (auto& [name, fn] : _listeners) bus->Unregister(name, EventHandler::Of(fn));
    _listeners.clear();
}

bool FloorView::BesideMonster(int x, int y) const {
    if (_monsters.count({x, y})) return false;
    return _monsters.count({x - 1, y}) || _monsters.count({x + 1, y}) || _monsters.count({x, y - 1}) ||
           _monsters.count({x, y + 1});
}

void FloorView::DrawBadges(eng::Canvas& canvas, const eng::Rect& room, const Monster& monster) const {
    const float s = room.w;
    eng::TextStyle style;
    style.size = s * 0.15f;
    style.align = eng::HAlign::Center;
    style.valign = eng::VAlign::Middle;
    style.wrap = false;
    style.richText = false;
    const float w = s * 0.44f, h = s * 0.2f, y = room.Bottom() - h - s * 0.04f;
    const struct {
        float x;
        eng::Color colour;
        std::string text;
    } badges[] = {{room.x + s * 0.04f, kDanger, "\u2764 " + std::to_string(monster.hp)},
                  {room.Right() - w - s * 0.04f, kFrost, "\u2694 " + std::to_string(monster.atk)}};
    for (const auto& b : badges) {
        const eng::Rect r{b.x, y, w, h};
        canvas.FillRoundedRect(Inset(r, -1, -1, -1, -1), h / 2, {0, 0, 0, 140});
        canvas.FillRoundedRect(r, h / 2, b.colour);
        canvas.DrawText(b.text, r, style);
    }
}

void FloorView::Collect(std::vector<const TileController*>& nodes) const {
    nodes.clear();
    LevelAssetFinder* finder = LevelAssetFinder::Instance();
    if (!finder) return;
    std::vector<TileController*> found;
    finder->Root()->GetComponentsInChildren(found, true);
    nodes.assign(found.begin(), found.end());
}

LevelCamera FloorView::Camera(eng::Vec2 screen) const {
    std::vector<const TileController*> nodes;
    Collect(nodes);
    return Fit(screen, nodes);
}

LevelCamera FloorView::Fit(eng::Vec2 screen, const std::vector<const TileController*>& nodes) {
    if (nodes.empty()) return {};
    int minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN;
    for (const TileController* n : nodes) {
        minX = std::min(minX, n->_x);
        minY = std::min(minY, n->_y);
        maxX = std::max(maxX, n->_x);
        maxY = std::max(maxY, n->_y);
    }
    return LevelCamera::Fit(screen, minX, minY, maxX, maxY);
}

bool FloorView::RoomAt(eng::Vec2 screen, int& x, int& y) const {
    std::vector<const TileController*> nodes;
    Collect(nodes);
    int cx = 0, cy = 0;
    if (!Fit(eng::RectTransform::ScreenSize(), nodes).CellAt(screen, cx, cy)) return false;
    for (const TileController* n : nodes)
        if (n->_x == cx && n->_y == cy) {
            x = cx;
            y = cy;
            return true;
        }
    return false;
}

void FloorView::OnPointerClick(const eng::PointerEventData& data) {
    int x = 0, y = 0;
    if (_issuer && RoomAt(data.position, x, y)) _issuer(cmd::TapRoom{x, y});
}

void FloorView::OnLongPress(const eng::PointerEventData& data) {
    int x = 0, y = 0;
    if (!_issuer || !RoomAt(data.position, x, y)) return;
    if (!_issuer(cmd::LongPressRoom{x, y}).empty()) return;
    _detailShown = true;
    _detailX = x;
    _detailY = y;
}

void FloorView::OnPointerUp(const eng::PointerEventData&) {
    if (!_detailShown) return;
    _detailShown = false;
    if (auto* bus = GameEventDispatcher::Instance()) bus->Call(EventNames::CloseTileDetail, EventArgs2Int(_detailX, _detailY));
}

eng::Color FloorView::Material(const TileController& node, int part, eng::Color fallback) const {
    const eng::GameObject* room = node.Room();
    const RoomDressing* dressing = room ? room->GetComponent<RoomDressing>() : nullptr;
    eng::Color c = fallback;
    if (dressing) {
        const auto it = _palette.find(dressing->Get(static_cast<Part>(part)).material);
        if (it != _palette.end()) c = it->second;
    }
    return Scaled(c, Noise(node._x, node._y, part));
}

void FloorView::DrawRoom(eng::Canvas& canvas, const LevelCamera& camera, const TileController& node, Look look,
                         bool hero, const std::string* model) const {
    const eng::Rect r = camera.RoomRect(node._x, node._y);
    const float s = r.w;
    auto part = [&](Part p, eng::Color fallback) { return Material(node, static_cast<int>(p), fallback); };
    const eng::Color wall = part(Part::back, kRock);

    if (look == Look::Rock) {
        canvas.FillRect(r, Scaled(wall, 0.55f));
        constexpr int kCourses = 4;
        const float h = r.h / kCourses, mortar = std::max(1.0f, s * 0.02f);
        for (int row = 0; row < kCourses; ++row) {
            const float shift = row % 2 ? -h * 0.5f : 0;
            for (int col = 0; col < 3; ++col) {
                const float bx = r.x + shift + static_cast<float>(col) * h * 1.5f;
                eng::Rect block{std::max(r.x, bx), r.y + static_cast<float>(row) * h, h * 1.5f, h};
                block.w = std::min(block.Right(), r.Right()) - block.x;
                const float v = 0.8f + 0.12f * Noise(node._x * 7 + col, node._y * 5 + row, 11) - 0.12f;
                canvas.FillRoundedRect(Inset(block, mortar, mortar, mortar, mortar), mortar, Scaled(wall, v));
            }
        }
        Vignette(canvas, r, 90);
        return;
    }

    if (look == Look::Open) canvas.FillRoundedRect(Inset(r, -s * 0.045f, -s * 0.045f, -s * 0.045f, -s * 0.045f), s * 0.06f, WithAlpha(kLantern, 110));
    if (look == Look::Entered) canvas.PushBrightness(0.55f);

    const eng::Rect b = Inset(r, s * 0.24f, s * 0.2f, s * 0.24f, s * 0.3f);
    const eng::Vec2 tl{r.x, r.y}, tr{r.Right(), r.y}, br{r.Right(), r.Bottom()}, bl{r.x, r.Bottom()};
    const eng::Vec2 btl{b.x, b.y}, btr{b.Right(), b.y}, bbr{b.Right(), b.Bottom()}, bbl{b.x, b.Bottom()};
    canvas.FillRect(b, wall);
    canvas.FillQuad({tl, tr, btr, btl}, part(Part::ceil, Scaled(kRock, 0.6f)));
    canvas.FillQuad({bbl, bbr, br, bl}, part(Part::floor, Scaled(kRock, 0.8f)));
    canvas.FillQuad({tl, btl, bbl, bl}, Scaled(part(Part::leftSide, wall), 0.8f));
    canvas.FillQuad({btr, tr, br, bbr}, Scaled(part(Part::rightSide, wall), 0.66f));
    Vignette(canvas, b, 70);

    const eng::Color post = part(Part::verticalLeft, Scaled(kRock, 1.3f));
    const float postW = s * 0.07f, beamH = s * 0.06f;
    canvas.FillRect({r.x, r.y, postW, r.h}, post);
    canvas.FillRect({r.Right() - postW, r.y, postW, r.h}, Scaled(part(Part::verticalRight, post), 0.9f));
    canvas.FillRect({r.x, r.y, r.w, beamH}, Scaled(post, 0.85f));

    if (model && look != Look::Closed) {
        // The card's model stands on the floor of the room, facing us.
        eng::TextStyle style;
        style.size = s * 0.42f;
        style.align = eng::HAlign::Center;
        style.valign = eng::VAlign::Middle;
        style.wrap = false;
        style.richText = false;
        canvas.FillRoundedRect({r.x + s * 0.3f, b.Bottom() + s * 0.04f, s * 0.4f, s * 0.08f}, s * 0.04f, {0, 0, 0, 70});
        canvas.DrawText(*model, {r.x, b.y, r.w, b.Bottom() + s * 0.08f - b.y}, style);
    }
    if (look == Look::Closed) {
        const eng::Rect door = Inset(r, postW, beamH, postW, 0);
        const eng::Color wood = part(Part::front, kDoor);
        canvas.FillRect(door, wood);
        const float line = std::max(1.0f, s * 0.015f);
        for (int i = 1; i < 4; ++i)
            canvas.FillRect({door.x + door.w * static_cast<float>(i) / 4 - line / 2, door.y, line, door.h}, Scaled(wood, 0.72f));
        for (float at : {0.22f, 0.72f}) canvas.FillRect({door.x, door.y + door.h * at, door.w, s * 0.05f}, WithAlpha(kIron, 200));
        const float knob = s * 0.08f;
        canvas.FillRoundedRect({door.Right() - door.w * 0.2f - knob / 2, door.y + door.h * 0.5f - knob / 2, knob, knob}, knob / 2, kKnob);
    }
    Vignette(canvas, r, 60);
    if (look == Look::Open) {
        // Lantern light spilling from a room that can be entered now.
        canvas.FillQuad({bbl, bbr, br, bl}, WithAlpha(kLantern, 36));
        Outline(canvas, r, std::max(1.0f, s * 0.025f), WithAlpha(kLantern, 150));
    }
    if (look == Look::Guarded) canvas.FillRect(r, {0, 0, 0, 110});
    if (look == Look::Entered) canvas.PopBrightness();
    if (hero) Outline(canvas, r, std::max(2.0f, s * 0.035f), kLantern);
}

void FloorView::LoadPalette() {
    const GameManager* gm = GameManager::Instance();
    const LevelManager* level = gm ? gm->LevelManager() : nullptr;
    const LevelInfo* info = level ? level->GetLevelInfo() : nullptr;
    AssetBundles* bundles = AssetBundles::Instance();
    if (!info || !bundles || info->builder == _paletteOf) return;
    _paletteOf = info->builder;
    const std::string archive = info->builder + "_tiles";
    const std::string path = "Assets/Maps/" + info->builder + "/tiles/textures.json";
    eng::AssetPtr asset = bundles->LoadAsset(archive, path);
    std::string fault = "missing";
    Palette palette;
    if (asset && ReadPalette(asset->Bytes(), palette, fault)) _palette = std::move(palette);
    else Log::Error("the floor keeps its plain colours: {0}:{1}: {2}", archive, path, fault);
}

void FloorView::Draw(eng::Canvas& canvas) {
    LoadPalette();
    std::vector<const TileController*> nodes;
    Collect(nodes);
    if (nodes.empty()) return;
    const LevelCamera camera = Fit(canvas.Size(), nodes);
    const GameManager* gm = GameManager::Instance();
    const MapManager* map = gm ? gm->MapManager() : nullptr;
    const DataManager* data = DataManager::Instance();
    for (const TileController* n : nodes) {
        const Tile* tile = map ? map->Grid().Get(n->_x, n->_y) : nullptr;
        Look look = Look::Rock;
        if (!n->_blocked && tile) look = !tile->Flipped() ? Look::Closed : tile->Explored() ? Look::Entered : Look::Open;
        if (look == Look::Open && BesideMonster(n->_x, n->_y)) look = Look::Guarded;
        const bool hero = map && map->CurrentTileX() == n->_x && map->CurrentTileY() == n->_y;
        const std::string* model = nullptr;
        if (tile && data) {
            const CardInfo* card = data->GetData<CardInfo>(tile->Content());
            const auto it = card ? _models.find(card->model) : _models.end();
            if (it != _models.end()) model = &it->second;
        }
        DrawRoom(canvas, camera, *n, look, hero, model);
        const auto monster = _monsters.find({n->_x, n->_y});
        if (monster != _monsters.end() && look != Look::Closed && look != Look::Rock)
            DrawBadges(canvas, camera.RoomRect(n->_x, n->_y), monster->second);
        if (look != Look::Closed && look != Look::Rock) DrawLoot(canvas, camera.RoomRect(n->_x, n->_y), n->_x, n->_y);
    }
}

}  // namespace cq
