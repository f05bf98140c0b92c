/*
 * Draws the rooms of the dungeon floor and turns taps, long presses and drags on them into
 * commands and scrolling. Bus listeners change the state kept for each cell in _rooms, Update
 * advances that state and the press timer, and Draw reads it together with the map to paint rooms,
 * overlays, notices and darkness. The layout's TileController nodes decide which cells exist, and
 * a camera fitted to them serves drawing, hit testing and effects alike. Entering a floor drops
 * the room state, while palette and wall textures change only with the level's builder.
 */
#include "game/tiles/FloorView.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "engine/render/Canvas.h"
#include "engine/render/PixelCanvas.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/ui/RectTransform.h"
#include "game/assets/AssetBundleLoader.h"
#include "game/assets/AssetBundles.h"
#include "game/assets/PoolManager.h"
#include "game/battle/BattleManager.h"
#include "game/battle/EnemyUnit.h"
#include "game/command/CommandSeam.h"
#include "game/data/CardList.h"
#include "game/data/DataManager.h"
#include "game/data/InventoryItemList.h"
#include "game/data/LevelList.h"
#include "game/data/MonsterList.h"
#include "game/data/MonsterTypeList.h"
#include "game/dungeon/DungeonServices.h"
#include "game/dungeon/LevelAssetFinder.h"
#include "game/dungeon/LevelManager.h"
#include "game/dungeon/LootManager.h"
#include "game/dungeon/MapManager.h"
#include "game/dungeon/RoomDressing.h"
#include "game/dungeon/TileController.h"
#include "game/frame/EventArgs.h"
#include "game/frame/EventHandler.h"
#include "game/frame/EventNames.h"
#include "game/frame/GameConstant.h"
#include "game/frame/GameEventDispatcher.h"
#include "game/frame/GameManager.h"
#include "game/frame/Log.h"
#include "game/tiles/GravityStabler.h"
#include "game/tiles/LootController.h"
#include "game/tiles/ParticleController.h"
#include "game/ui/IconTexture.h"

namespace cq {

namespace {

using Part = RoomDressing::Part;
using P = RoomPainter;

// The first view to awake takes this place together with the pointer router's world handler. A
// later one leaves both alone, and only the holder gives them up in OnDestroy.
FloorView* s_current = nullptr;

// Where the pictures a room shows come from.
enum IconKind { kModel, kItem, kSkill, kFloorIcon };
// The floor's own pictures, by the image index of a number notice (hp, defence, attack, coins, light).
constexpr const char* kNoticeIcons[] = {"hp", "def", "atk", "coin", "light"};
constexpr eng::Color kNoticePlate{0x14, 0x11, 0x0F, 170};

// Light below this share of its most darkens the screen's edges, fully at none.
constexpr float kDarkFrom = 0.5f;
// One full breath of the dark. The pulse wraps at this length, where the sine is back at its
// start, so the wrap does not show.
constexpr float kPulseSeconds = 1.6f;

eng::TextStyle Centred(float size) {
    eng::TextStyle style;
    style.size = size;
    style.align = eng::HAlign::Center;
    style.valign = eng::VAlign::Middle;
    style.wrap = false;
    return style;
}

// Zero counts as a gain and reads +0. A negative number brings its own minus sign, so -3 is red as
// it stands and 5 becomes a green +5.
std::string Signed(int value) {
    return value < 0 ? "<color=red>" + std::to_string(value) + "</color>"
                     : "<color=green>+" + std::to_string(value) + "</color>";
}

// The text a record carries after its numbers (the five-field forms), or none.
std::string Extra(const EventArgs& a) { return a.StrLen() > 0 ? a.Str(0) : std::string(); }

// Searches depth first: a child is compared before its own descendants, and its whole branch
// before the next sibling. The root itself is not compared.
eng::GameObject* FindDescendant(eng::GameObject* root, std::string_view name) {
    for (const auto& child : root->Children()) {
        if (child->Name() == name) return child.get();
        if (eng::GameObject* found = FindDescendant(child.get(), name)) return found;
    }
    return nullptr;
}

MapManager* Map() {
    const GameManager* gm = GameManager::Instance();
    return gm ? gm->MapManager() : nullptr;
}
BattleManager* Battle() {
    const GameManager* gm = GameManager::Instance();
    return gm ? gm->BattleManager() : nullptr;
}

}  // namespace

// ---- reading ----

bool FloorView::ReadPalette(const std::string& json, Palette& palette, std::string& fault) {
    // With exceptions turned off, malformed text comes back as a discarded value, which is no
    // object and so ends in the first fault.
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
    // Filled aside and handed over only at the end, so a single bad colour leaves the caller's
    // palette untouched.
    Palette read;
    for (const auto& [name, value] : textures->items()) {
        // The type is tested first, because reading a string out of another JSON type throws.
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

void FloorView::LoadPalette() {
    const GameManager* gm = GameManager::Instance();
    const LevelManager* level = gm ? gm->LevelManager() : nullptr;
    const LevelInfo* info = level ? level->GetLevelInfo() : nullptr;
    AssetBundles* bundles = AssetBundles::Instance();
    if (!info || !bundles || info->builder == _paletteOf) return;
    // Noted before the loading starts. Draw calls this method every frame, and a palette that
    // cannot be read is therefore logged once and not tried again on each frame.
    _paletteOf = info->builder;
    const std::string archive = info->builder + "_tiles";
    const std::string path = "Assets/Maps/" + info->builder + "/tiles/textures.json";
    eng::AssetPtr asset = bundles->LoadAsset(archive, path);
    // This text stands when the asset is absent; ReadPalette replaces it when the asset is there
    // but faulty.
    std::string fault = "missing";
    Palette palette;
    if (asset && ReadPalette(asset->Bytes(), palette, fault)) _palette = std::move(palette);
    else Log::Error("the floor keeps its plain colours: {0}:{1}: {2}", archive, path, fault);
    // Material names can recur with another builder, so pictures from the former one must not stay
    // behind.
    _textures.clear();
    const std::string textures = info->builder + "_textures";
    for (const auto& [material, colour] : _palette) {
        const std::string picture = "Assets/Maps/" + info->builder + "/textures/" + material + ".png";
        // A material without a picture gets no entry, and TextureOf then answers null for it.
        if (bundles->HasAsset(textures, picture))
            if (eng::TexturePtr t = IconTexture(bundles->LoadAsset(textures, picture))) _textures[material] = t;
    }
}

// Gives null and leaves the tint alone when the room has no dressing or its material no picture.
// The division keeps the tint within a byte: were kNoise 0.1, a noise of 1.1 would give 255 and
// one of 1.0 would give 232.
const eng::Texture* FloorView::TextureOf(const TileController& node, int part, eng::Color& tint) const {
    const eng::GameObject* room = node.Room();
    const RoomDressing* dressing = room ? room->GetComponent<RoomDressing>() : nullptr;
    if (!dressing) return nullptr;
    const auto it = _textures.find(dressing->Get(static_cast<Part>(part)).material);
    if (it == _textures.end()) return nullptr;
    // A tint only darkens: the room's change of value is taken against its brightest.
    const auto v = static_cast<std::uint8_t>(std::lround(255 * P::Noise(node._x, node._y, part) / (1 + P::kNoise)));
    tint = {v, v, v, 255};
    return it->second.get();
}

eng::TexturePtr FloorView::Icon(int kind, const std::string& key) const {
    if (key.empty()) return nullptr;
    // The first request puts an empty entry in place, so a picture that turns out to be missing is
    // remembered as null and not searched for on every frame.
    auto [it, fresh] = _icons.try_emplace({kind, key});
    if (!fresh) return it->second;
    eng::AssetPtr asset;
    switch (kind) {
        case kModel: asset = AssetBundleLoader::GetEventIcon(key); break;
        case kItem: asset = AssetBundleLoader::GetItemIcon(key); break;
        case kSkill: asset = AssetBundleLoader::GetSkillIcon(key); break;
        default:
            if (AssetBundles* bundles = AssetBundles::Instance())
                if (bundles->HasAsset("ui_floor", "Assets/ui_floor/" + key + ".png"))
                    asset = bundles->LoadAsset("ui_floor", "Assets/ui_floor/" + key + ".png");
    }
    it->second = IconTexture(asset);
    return it->second;
}

// ---- the current view and its rooms ----

FloorView* FloorView::Current() { return s_current; }

// Gathered anew on each call, so callers hold node pointers only for their own work and a changed
// layout leaves none behind. The list is emptied first; without a finder the floor has no rooms.
void FloorView::Collect(std::vector<const TileController*>& nodes) const {
    nodes.clear();
    LevelAssetFinder* finder = LevelAssetFinder::Instance();
    if (!finder) return;
    std::vector<TileController*> found;
    finder->Root()->GetComponentsInChildren(found, true);
    nodes.assign(found.begin(), found.end());
}

eng::Rect FloorView::FloorArea(eng::Vec2 screen) const {
    // The dungeon screen leaves an empty element where the floor goes.
    eng::GameObject* panel = eng::GameObject::Find("UIRoot/dungeon");
    eng::GameObject* area = panel ? FindDescendant(panel, "FloorArea") : nullptr;
    // An element without a RectTransform has no rectangle to give and is treated like a missing
    // one.
    if (area && area->GetComponent<eng::RectTransform>()) return eng::RectTransform::RectOf(area, screen);
    return LevelCamera::FallbackArea(screen);
}

LevelCamera FloorView::Fit(eng::Vec2 screen, const std::vector<const TileController*>& nodes) const {
    // Without nodes the extremes below would stay at INT_MAX and INT_MIN and make no usable
    // bounds.
    if (nodes.empty()) return {};
    int minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN;
    for (const TileController* n : nodes) {
        minX = std::min(minX, n->_x);
        minY = std::min(minY, n->_y);
        maxX = std::max(maxX, n->_x);
        maxY = std::max(maxY, n->_y);
    }
    // The bounds are inclusive cells: rooms at x 2 and 5 span four columns, with or without rooms
    // between them.
    return LevelCamera::Fit(FloorArea(screen), eng::UiScale(screen), minX, minY, maxX, maxY, _scroll);
}

LevelCamera FloorView::Camera(eng::Vec2 screen) const {
    std::vector<const TileController*> nodes;
    Collect(nodes);
    return Fit(screen, nodes);
}

bool FloorView::HasRoom(int x, int y) const {
    std::vector<const TileController*> nodes;
    Collect(nodes);
    return std::any_of(nodes.begin(), nodes.end(), [&](const TileController* n) { return n->_x == x && n->_y == y; });
}

bool FloorView::RoomRect(int x, int y, eng::Rect& screen) const {
    if (!HasRoom(x, y)) return false;
    screen = Camera(eng::RectTransform::ScreenSize()).RoomRect(x, y);
    return true;
}

// A cell within the camera's bounds can still be a gap in the layout, so the camera's answer is
// checked against the nodes. The outputs are written only on a hit.
bool FloorView::RoomAt(eng::Vec2 screen, int& x, int& y) const {
    int cx = 0, cy = 0;
    if (!Camera(eng::RectTransform::ScreenSize()).CellAt(screen, cx, cy) || !HasRoom(cx, cy)) return false;
    x = cx;
    y = cy;
    return true;
}

// Looks a room up without creating it, unlike Renderer, so drawing a room that no event has
// touched leaves no state behind. Null therefore means an untouched room, not a missing one.
const TileRenderer* FloorView::Room(int x, int y) const {
    const auto it = _rooms.find({x, y});
    return it == _rooms.end() ? nullptr : &it->second;
}

TileRenderer* FloorView::Renderer(int x, int y) {
    if (!HasRoom(x, y)) return nullptr;
    // The index creates the state on first use; the check above keeps events for cells outside the
    // layout from adding entries.
    return &_rooms[{x, y}];
}

// ---- life ----

void FloorView::Awake() {
    if (!s_current) {
        s_current = this;
        eng::PointerRouter::SetWorldHandler(this);
    }
    Listen();
}

void FloorView::OnDestroy() {
    if (s_current == this) {
        s_current = nullptr;
        eng::PointerRouter::SetWorldHandler(nullptr);
    }
    if (auto* bus = GameEventDispatcher::Instance())
        for (auto& [name, fn] : _listeners) bus->Unregister(name, EventHandler::Of(fn));
    // Emptied only after the loop, because the handlers being unregistered are made from these
    // very functions.
    _listeners.clear();
}

void FloorView::Listen() {
    // The numbers of a record, by position.
    using A = const EventArgs&;
    // Reads two neighbouring numbers as a cell: a start of 2 takes numbers 2 and 3.
    auto at = [](A a, int first) { return std::make_pair(a.Int(first), a.Int(first + 1)); };
    struct Entry {
        std::string_view event;
        int priority;
        Listener fn;
    };
    // The records differ in where the cell stands: TileExplored has it at 1 and 2, ForceExplorTile
    // at 0 and 1, and the notices for numbers and items at 2 and 3. A new entry has to follow the
    // layout of its own event.
    std::vector<Entry> entries = {
        {EventNames::EnterFloor, 200, [this](A) { return OnEnterFloor(); }},
        {EventNames::TileFlipped, 200, [this](A a) { return OnTileFlipped(a.Int(1), a.Int(2)); }},
        {EventNames::TileExplored, 250, [this](A a) { return OnTileExplored(a.Int(1), a.Int(2)); }},
        {EventNames::ForceExplorTile, 250, [this](A a) { return OnTileExplored(a.Int(0), a.Int(1)); }},
        {EventNames::BeginBattle, 200, [this](A a) {
             TileRenderer* room = Renderer(a.Int(0), a.Int(1));
             if (!room) return false;
             room->BattleMode(true);
             room->AddBriefModel(ModelOf(a.Int(0), a.Int(1)));
             room->BattleHP(a.Int(2));
             room->BattleAtk(a.Int(3));
             return true;
         }},
        {EventNames::LeftBattle, 200, [this](A a) { return OnLeftBattle(a.Int(0), a.Int(1)); }},
        {EventNames::EnemyHPChanged, 200, [this](A a) {
             TileRenderer* room = Renderer(a.Int(0), a.Int(1));
             if (!room) return false;
             room->BattleHP(a.Int(2));
             const int delta = a.Int(3);
             // A change of 0 sets the shown health without floating a +0 over the room.
             if (delta != 0) room->TextureText(nullptr, Signed(delta), Extra(a));
             return true;
         }},
        {EventNames::EnemyAtkChanged, 200, [this](A a) {
             TileRenderer* room = Renderer(a.Int(0), a.Int(1));
             if (!room) return false;
             room->BattleAtk(a.Int(2));
             return true;
         }},
        {EventNames::SelectTarget, 200, [this](A) { SetSelectMode(true); return false; }},
        {EventNames::CancelSelectTarget, 200, [this](A) { SetSelectMode(false); return false; }},
        {EventNames::TileNumberText, 200, [this, at](A a) {
             const auto [x, y] = at(a, 2);
             const int image = a.Int(0);
             // An index outside the icon table still gives a notice, only without a picture.
             const bool known = image >= 0 && image < static_cast<int>(std::size(kNoticeIcons));
             return OnNotice(x, y, known ? Icon(kFloorIcon, kNoticeIcons[image]) : nullptr, Signed(a.Int(1)), Extra(a));
         }},
        {EventNames::TileInventory, 200, [this, at](A a) {
             const auto [x, y] = at(a, 2);
             if (!HasRoom(x, y)) return false;
             const int n = a.Int(1);
             // An amount of 0 counts as handled when the room exists, but floats nothing.
             if (n == 0) return true;
             const DataManager* data = DataManager::Instance();
             const InventoryItemInfo* item = data ? data->GetData<InventoryItemInfo>(a.Int(0)) : nullptr;
             return OnNotice(x, y, item ? Icon(kItem, item->icon) : nullptr, Signed(n), Extra(a));
         }},
        {EventNames::EnemyBattleAnimation, 200, [this, at](A a) {
             const auto [x, y] = at(a, 0);
             TileRenderer* room = Renderer(x, y);
             if (!room) return false;
             room->PlayAnimation(a.Str(0));
             PlayEffect(a.Str(1), x, y);
             return true;
         }},
        {EventNames::EnemySkillAnim, 200, [this, at](A a) {
             const auto [x, y] = at(a, 0);
             if (!HasRoom(x, y)) return false;
             // With neither a picture nor a text there is nothing to float, yet the event counts
             // as handled.
             if (a.Str(1).empty() && a.Str(0).empty()) return true;
             return OnNotice(x, y, Icon(kSkill, a.Str(0)), a.Str(1), "");
         }},
        {EventNames::AddLoot, 200, [this](A a) { return OnAddLoot(a.Int(0), a.Int(1), a.Int(2)); }},
        {EventNames::RemoveLoot, 200, [this](A a) { return OnRemoveLoot(a.Int(0), a.Int(1), a.Int(2)); }},
    };
    auto* bus = GameEventDispatcher::Instance();
    _listeners.clear();
    // EventHandler::Of is given a reference to an element of this vector. With the space reserved,
    // no later emplace_back moves the elements that are already registered.
    _listeners.reserve(entries.size());
    for (Entry& e : entries) {
        _listeners.emplace_back(e.event, std::move(e.fn));
        if (bus) bus->Register(e.event, EventHandler::Of(_listeners.back().second), e.priority);
    }
}

// ---- the floor's events ----

void FloorView::DropLoot() {
    // The rooms hold pointers to the controllers of these objects, so their loot lists have to go
    // as well; OnEnterFloor clears the rooms right after this.
    for (eng::GameObject* o : _lootObjects) eng::GameObject::Destroy(o);
    _lootObjects.clear();
}

bool FloorView::OnEnterFloor() {
    DropLoot();
    _rooms.clear();
    _pictures.clear();
    _selecting = false;
    _scroll = {};
    // Ended without a release, so a press begun on the old floor sends neither a tap nor
    // CloseTileDetail on the new one.
    EndPress(false);
    return false;
}

// Null when the map, the data, the tile or its card is absent; the callers take that as a room
// without a card.
const CardInfo* FloorView::CardOf(int x, int y) {
    const MapManager* map = Map();
    const DataManager* data = DataManager::Instance();
    const Tile* tile = map ? map->Grid().Get(x, y) : nullptr;
    return tile && data ? data->GetData<CardInfo>(tile->Content()) : nullptr;
}

eng::TexturePtr FloorView::ModelOf(int x, int y) const {
    // A monster standing in the room shows itself rather than the card that called it up.
    if (const BattleManager* battle = Battle()) {
        const DataManager* data = DataManager::Instance();
        // The first enemy in the cell that has a picture of its own decides. One without type,
        // icon or loadable picture is passed over, and in the end the card's model is used.
        for (const auto& enemy : battle->Enemies()) {
            if (!enemy || enemy->X() != x || enemy->Y() != y) continue;
            const MonsterInfo* monster = data ? data->GetData<MonsterInfo>(enemy->MonsterId()) : nullptr;
            if (monster && monster->typeInfo && !monster->typeInfo->icon.empty())
                if (eng::TexturePtr own = Icon(kModel, monster->typeInfo->icon)) return own;
        }
    }
    const CardInfo* card = CardOf(x, y);
    return card ? Icon(kModel, card->model) : nullptr;
}

bool FloorView::OnTileFlipped(int x, int y) {
    if (TileRenderer* room = Renderer(x, y)) {
        if (const CardInfo* card = CardOf(x, y)) {
            room->AddBriefModel(ModelOf(x, y));
            DungeonServices::PlaySfx(card->openSfx);
        }
        // The flip and the smoke play even for a room without a card, which only lacks a model and
        // an opening sound.
        room->PlayFlipAnim();
        PlayEffect("smoke", x, y);
    }
    // INT_MIN names no cell. UpdateBlocks then works out only the rooms that can be entered and
    // leaves the others as they were.
    UpdateBlocks(INT_MIN, INT_MIN);
    return false;
}

bool FloorView::OnTileExplored(int x, int y) {
    TileRenderer* room = Renderer(x, y);
    if (!room) return false;
    if (const CardInfo* card = CardOf(x, y)) DungeonServices::PlaySfx(card->closeSfx);
    // A press held on this very room is dropped, so lifting the finger afterwards sends no second
    // command for it.
    if (_press.active && _press.x == x && _press.y == y) EndPress(false);
    room->SetExplored();
    // OnPointerDown refuses a room whose button is off, so loot left in an explored room needs the
    // button on to be reached.
    if (!room->Loots().empty()) room->SetButtonEnabled(true);
    return false;
}

bool FloorView::OnLeftBattle(int x, int y) {
    if (TileRenderer* room = Renderer(x, y)) {
        room->BattleMode(false);
        // The monster is gone: the room shows its card again.
        if (const CardInfo* card = CardOf(x, y)) room->AddBriefModel(Icon(kModel, card->model));
    }
    // Passing the room just left frees it whatever the battle says, and its neighbours are worked
    // out again.
    UpdateBlocks(x, y);
    return false;
}

// Brings the block marks up to date in one of two ways. When a monster leaves (2, 3), that room
// and the rooms that cannot be entered are unblocked, and each enterable room asks the battle
// again. With INT_MIN as the skipped cell only that last step happens.
void FloorView::UpdateBlocks(int skipX, int skipY) {
    const MapManager* map = Map();
    const BattleManager* battle = Battle();
    if (!map) return;
    std::vector<const TileController*> nodes;
    Collect(nodes);
    for (const TileController* n : nodes) {
        const bool explorable = map->CheckExplorable(n->_x, n->_y);
        const bool own = n->_x == skipX && n->_y == skipY;
        // Only rooms that could be entered are ever blocked; the others keep what they showed, except
        // that a monster's own room and the rooms past entering are freed when a monster leaves.
        if (skipX != INT_MIN && (own || !explorable)) {
            _rooms[{n->_x, n->_y}].SetEnemyBlock(false);
            continue;
        }
        if (!explorable) continue;
        // Without a battle manager this comes out false, so no room stays blocked. The nodes come
        // from the layout itself, so indexing needs no HasRoom check here.
        _rooms[{n->_x, n->_y}].SetEnemyBlock(battle && battle->CheckBlock(n->_x, n->_y));
    }
}

// While an item waits for a target, a room is selectable only if an enemy stands in its cell;
// leaving the mode makes every room selectable again. Without a battle manager no room qualifies
// as a target.
void FloorView::SetSelectMode(bool targetsOnly) {
    _selecting = targetsOnly;
    const BattleManager* battle = Battle();
    std::vector<const TileController*> nodes;
    Collect(nodes);
    for (const TileController* n : nodes)
        _rooms[{n->_x, n->_y}].TargetSelectMode(!targetsOnly || (battle && battle->IsEnemyInCell(n->_x, n->_y)));
}

bool FloorView::OnNotice(int x, int y, eng::TexturePtr icon, std::string text, std::string extra) {
    TileRenderer* room = Renderer(x, y);
    if (!room) return false;
    room->TextureText(std::move(icon), std::move(text), std::move(extra));
    return true;
}

bool FloorView::OnAddLoot(int item, int x, int y) {
    TileRenderer* room = Renderer(x, y);
    if (!room) return false;
    auto& loots = room->Loots();
    const auto held = room->LootOf(item);
    // A room keeps one entry per item, so an item that already lies there only plays its animation
    // again.
    if (held != loots.end()) {
        held->loot->PlayAnimation();
    } else {
        const auto loot = AssetBundleLoader::GetLootObject();
        eng::GameObject* object = loot ? loot->Instantiate(Object()) : nullptr;
        LootController* controller = object ? object->GetComponent<LootController>() : nullptr;
        if (!controller) {
            // An instance without a controller could be neither drawn nor found again, so it is
            // destroyed at once.
            if (object) eng::GameObject::Destroy(object);
            Log::Error("loot:{0}: the loot template is missing or has no LootController", "Assets/Maps/Loot/loot.json");
        } else {
            const DataManager* data = DataManager::Instance();
            const InventoryItemInfo* info = data ? data->GetData<InventoryItemInfo>(item) : nullptr;
            controller->SetTexture(info ? Icon(kItem, info->icon) : nullptr);
            controller->PlayAnimation();
            // The loot is recorded twice: the room's entry serves drawing and the search by item,
            // while the object list lets DropLoot destroy everything on a new floor. OnRemoveLoot
            // has to take it out of both.
            loots.push_back({controller, item});
            _lootObjects.push_back(object);
            controller->PlayAnimation();
        }
    }
    // Reached even when no loot object could be made, so the button and the notice do not depend
    // on the template.
    room->SetButtonEnabled(true);
    room->TextureText(nullptr, DungeonServices::Text(std::string(GameConstant::InventoryFullIds)), "");
    return true;
}

bool FloorView::OnRemoveLoot(int item, int x, int y) {
    TileRenderer* room = Renderer(x, y);
    if (!room) return false;
    auto& loots = room->Loots();
    const auto held = room->LootOf(item);
    if (held != loots.end()) {
        eng::GameObject* object = held->loot->Object();
        // Taken off the list before it is destroyed, so a later DropLoot does not touch the same
        // object again.
        _lootObjects.erase(std::remove(_lootObjects.begin(), _lootObjects.end(), object), _lootObjects.end());
        eng::GameObject::Destroy(object);
        loots.erase(held);
    }
    // With the last loot gone there is nothing left to pick up, and the room stops taking presses.
    if (loots.empty()) room->SetButtonEnabled(false);
    return true;
}

void FloorView::PlayEffect(const std::string& name, int x, int y) {
    PoolManager* pools = PoolManager::Instance();
    // An empty name means no effect, and the pools are not asked for one.
    ParticleController* effect = pools && !name.empty() ? pools->GetBehaviour<ParticleController>(name) : nullptr;
    if (!effect) return;
    // Placed by the camera of this moment; the view does not move the effect again when the floor
    // scrolls.
    effect->Place(Camera(eng::RectTransform::ScreenSize()).RoomRect(x, y));
}

// ---- pointers ----

void FloorView::OnPointerDown(const eng::PointerEventData& data) {
    // A press still open gives way to the new one without sending its tap.
    EndPress(false);
    int x = 0, y = 0;
    if (!RoomAt(data.position, x, y)) return;
    const TileRenderer* room = Room(x, y);
    // A room without stored state takes presses; only a stored button that is off refuses them.
    if (room && !room->ButtonEnabled()) return;
    // The press starts as a click with its time at 0. A drag or the passing of kTapSeconds takes
    // the click away, and the release then sends no tap.
    _press = {true, true, 0, x, y, -1};
}

void FloorView::OnPointerUp(const eng::PointerEventData&) { EndPress(true); }

void FloorView::OnBeginDrag(const eng::PointerEventData&) {
    // A drag scrolls; it is no tap, and no detail stays open under a moving finger.
    if (_press.active) {
        // Cleared first, because EndPress would otherwise send the tap; this way only
        // CloseTileDetail goes out.
        _press.click = false;
        EndPress(true);
    }
}

// The scroll runs against the finger so that the floor follows it: a drag of 10 to the right
// lowers the horizontal scroll by 10.
void FloorView::OnDrag(const eng::PointerEventData& data) { _scroll = {_scroll.x - data.delta.x, _scroll.y - data.delta.y}; }

// An installed issuer takes the command even when a screen seam exists. With neither, the command
// goes nowhere and the returned text says so.
std::string FloorView::Issue(const cmd::Command& command) {
    if (_issuer) return _issuer(command);
    if (CommandSeam* seam = CommandSeam::Screen()) return seam->Issue(command);
    return "no seam takes the room's taps";
}

std::string FloorView::Tap(int x, int y) { return Issue(cmd::TapRoom{x, y}); }

void FloorView::EndPress(bool release) {
    if (!_press.active) return;
    // Copied and cleared before anything is sent, so a listener that ends the press or starts
    // another during these calls neither repeats this one nor changes its cell.
    const Press press = _press;
    _press = {};
    if (!release) return;
    if (press.click) {
        Issue(cmd::TapRoom{press.x, press.y});
    }
    // Sent after every release, following the tap if there was one, whether or not a detail was
    // open.
    if (auto* bus = GameEventDispatcher::Instance())
        bus->Call(EventNames::CloseTileDetail, EventArgs2Int(press.x, press.y));
}

// ---- frames ----

void FloorView::Update() {
    const float dt = eng::Time::DeltaTime();
    bool animating = false;
    // The room's update stands on the left of the or, since otherwise the first moving room would
    // keep all later ones from being advanced.
    for (auto& [cell, room] : _rooms) animating = room.Update(dt) || animating;

    if (_press.active) {
        _press.timer += dt;
        if (_press.timer > kTapSeconds) _press.click = false;
        bool firm = false;
        const eng::Input& input = eng::Input::Instance();
        // A touch is firm above half of its greatest pressure, and only where that greatest value
        // is above 2: out of 6, a pressure of 3.5 is firm and one of 3 is not.
        if (input.TouchPressureSupported())
            for (const eng::Touch& t : input.Touches())
                if (t.maximumPossiblePressure > 2 && t.pressure > t.maximumPossiblePressure / 2) {
                    _press.finger = t.fingerId;
                    firm = true;
                }
        if (_press.timer >= kDetailSeconds || firm) {
            // The press keeps going (its release closes the detail) but no longer times anything.
            const Press press = _press;
            // So far below zero that holding on cannot reach kDetailSeconds a second time within
            // the same press.
            _press.timer = -1e9f;
            const MapManager* map = Map();
            // Only a room the map calls explorable sends the long press; for another room the
            // press goes on without a detail.
            if (map && map->CheckExplorable(press.x, press.y)) {
                Issue(cmd::LongPressRoom{press.x, press.y});
            }
        }
    }

    const LevelManager* level = GameManager::Instance() ? GameManager::Instance()->LevelManager() : nullptr;
    // A level without a light maximum does not count as dark, in step with DrawDarkness, which
    // draws nothing for it.
    const bool dark = level && level->LightMax() > 0 && level->Light() <= 0 && !_rooms.empty();
    // Back to 0 whenever there is light, so each spell of darkness begins its breathing at the
    // same point.
    _pulse = dark ? std::fmod(_pulse + dt, kPulseSeconds) : 0;
    const GravityStabler* tilt = Object()->GetComponent<GravityStabler>();
    _animating = animating || dark || (tilt && tilt->Moved());

    // Positions in the floor's own units (a room's cell) reach the interface through the layout's root.
    if (LevelAssetFinder* finder = LevelAssetFinder::Instance()) {
        const LevelCamera camera = Camera(eng::RectTransform::ScreenSize());
        eng::GameObject* root = finder->Root();
        // A size of 0 would collapse everything under the root into one point, so the last
        // transform is kept. With an origin of (100, 50) and cells of 80, a child at (2, 1) lands
        // on (260, 130).
        if (camera.CellSize() > 0) {
            root->localPosition = camera.Origin();
            root->localScale = {camera.CellSize(), camera.CellSize()};
        }
    }
}

// The palette's colour for the part's material wins over the fallback, and the change of value is
// laid over either. The noise is fed only the cell and the part, so neighbouring rooms of one
// material differ in shade.
eng::Color FloorView::Material(const TileController& node, int part, eng::Color fallback) const {
    const eng::GameObject* room = node.Room();
    const RoomDressing* dressing = room ? room->GetComponent<RoomDressing>() : nullptr;
    eng::Color c = fallback;
    if (dressing) {
        const auto it = _palette.find(dressing->Get(static_cast<Part>(part)).material);
        if (it != _palette.end()) c = it->second;
    }
    return P::Scaled(c, P::Noise(node._x, node._y, part));
}

// The order matters: the side walls fall back to the back wall's colour and the right post to the
// left one's, so those must be set first. The factors 0.8 and 0.66 shade the sides differently
// from each other and from the back wall, even when a single material covers them all.
RoomPainter::Colours FloorView::ColoursOf(const TileController& node) const {
    auto part = [&](Part p, eng::Color fallback) { return Material(node, static_cast<int>(p), fallback); };
    RoomPainter::Colours c;
    c.back = part(Part::back, P::kRock);
    c.ceil = part(Part::ceil, P::Scaled(P::kRock, 0.6f));
    c.floor = part(Part::floor, P::Scaled(P::kRock, 0.8f));
    c.leftSide = P::Scaled(part(Part::leftSide, c.back), 0.8f);
    c.rightSide = P::Scaled(part(Part::rightSide, c.back), 0.66f);
    c.postLeft = part(Part::verticalLeft, P::Scaled(P::kRock, 1.3f));
    c.postRight = P::Scaled(part(Part::verticalRight, c.postLeft), 0.9f);
    c.door = part(Part::front, P::kDoor);
    c.backTexture = TextureOf(node, static_cast<int>(Part::back), c.backTint);
    c.doorTexture = TextureOf(node, static_cast<int>(Part::front), c.doorTint);
    return c;
}

void FloorView::PaintWalls(eng::Canvas& canvas, const eng::Rect& r, const TileController& node, Look look,
                           const RoomPainter::Scene& scene, const eng::TexturePtr& model, const TileRenderer* room) const {
    // Solid rock shows no box, door or model, so it ends here, before any brightness is pushed
    // that would have to be popped again.
    if (look == Look::Rock) {
        P::Rock(canvas, r, Material(node, static_cast<int>(Part::back), P::kRock), node._x, node._y);
        return;
    }
    const RoomPainter::Colours colours = ColoursOf(node);
    if (look == Look::Entered) canvas.PushBrightness(0.55f);
    // A fully shut door hides what is behind it, so box and model are left out. Otherwise the door
    // comes last and covers them as far as it is still closed.
    if (scene.doorClosed < 1) {
        P::Box(canvas, r, colours, scene);
        if (model) DrawModel(canvas, r, scene, *model, room);
    }
    P::Door(canvas, r, colours, scene);
    if (look == Look::Entered) canvas.PopBrightness();
}

void FloorView::DrawModel(eng::Canvas& canvas, const eng::Rect& r, const RoomPainter::Scene& scene,
                          const eng::Texture& model, const TileRenderer* room) const {
    // The card's model stands on the room's floor, facing us; "close" settles it smaller.
    const float s = r.w;
    float size = s * 0.5f;
    float lift = 0;
    // Without room state the model counts as settled, which leaves out both the lift and the
    // shrinking.
    const float t = room ? room->ModelStateTime() : 1;
    // In a room 100 wide, "close" takes the model from 50 down to 40 as the time goes from 0 to 1.
    // The other states raise it along half a sine, by about 6 at the middle, and set it down again
    // at the end.
    if (room && room->ModelState() == "close") size *= 1 - 0.2f * t;
    else if (t < 1) lift = s * 0.06f * std::sin(t * 3.14159f);
    const eng::Rect back = P::BackWall(r, scene.tilt);
    // A little below the foot of the back wall, so the model stands out on the floor and not
    // against the wall.
    const float foot = back.Bottom() + s * 0.12f;
    // The shadow is painted first and ignores the lift, so it stays on the ground while the model
    // hops.
    canvas.FillRoundedRect({r.x + s / 2 - size * 0.4f, foot - s * 0.04f, size * 0.8f, s * 0.08f}, s * 0.04f, {0, 0, 0, 80});
    canvas.DrawSprite(model, {r.x + s / 2 - size / 2, foot - size - lift, size, size});
}

void FloorView::DrawRoom(eng::Canvas& canvas, const eng::Rect& r, const TileController& node, Look look, bool hero,
                         const TileRenderer* room) const {
    RoomPainter::Scene scene;
    // A room whose door this view never saw open (it came after the flip) simply stands open.
    scene.doorClosed = look == Look::Closed ? 1 : room && room->Flipped() ? room->DoorClosed() : 0;
    scene.lantern = look == Look::Open;
    // Rounded to tenths, so 0.234 counts as 0.2. The lean is part of what decides whether a stored
    // picture still fits, and each tiny movement would otherwise paint the room anew.
    if (const GravityStabler* tilt = Object()->GetComponent<GravityStabler>())
        scene.tilt = {std::round(tilt->Tilt().x * 10) / 10, std::round(tilt->Tilt().y * 10) / 10};
    // A view that came after the flip finds the model through the card.
    eng::TexturePtr model = room ? room->BriefModel() : nullptr;
    // Closed rooms and rock are left out, since their contents must stay unseen.
    if (!model && look != Look::Closed && look != Look::Rock) model = ModelOf(node._x, node._y);
    if (scene.doorClosed > 0 && scene.doorClosed < 1) {
        // A door on the move is painted as it goes.
        PaintWalls(canvas, r, node, look, scene, model, room);
        PaintShades(canvas, r, room && room->EnemyBlock() && look != Look::Entered, room && !room->Selectable());
    } else {
        // A room at rest is a picture painted once for its look, size and lean; its model stands in front.
        const float side = std::round(r.w), margin = std::ceil(side * 0.05f);
        // One picture is kept per cell; when something changes, the new one replaces it.
        Picture& picture = _pictures[{node._x, node._y}];
        const bool blocked = room && room->EnemyBlock() && look != Look::Entered;
        const bool dimmed = room && !room->Selectable();
        // Packs what alters the painted walls into one number: the look in the low bits, then 16
        // for blocked, 32 for dimmed and 64 for a shut door. The looks have to stay below 16, or
        // they would run into the flags.
        const int key = static_cast<int>(look) | (blocked ? 16 : 0) | (dimmed ? 32 : 0) | (scene.doorClosed > 0 ? 64 : 0);
        // Anything that PaintWalls or PaintShades newly depends on has to join this test or the
        // key, or the old picture would stay on the screen.
        if (!picture.texture || picture.look != key || picture.side != side || picture.tilt.x != scene.tilt.x ||
            picture.tilt.y != scene.tilt.y || picture.palette != _paletteOf) {
            // The margin leaves space for what is painted past the room's edge: a side of 100 has
            // a margin of 5, which makes a picture 110 pixels square.
            eng::PixelCanvas pixels(static_cast<int>(side + 2 * margin), static_cast<int>(side + 2 * margin));
            const eng::Rect at{margin, margin, side, side};
            // The model is passed as null because it moves on its own; it is drawn over the
            // finished picture below.
            PaintWalls(pixels, at, node, look, scene, nullptr, room);
            PaintShades(pixels, at, blocked, dimmed);
            auto texture = pixels.ToTexture();
            texture->SetSmooth(false);
            picture = {std::move(texture), key, side, scene.tilt, _paletteOf};
        }
        // Drawn at the size it was painted in and at a rounded position, shifted by the margin so
        // that the walls and not the margin meet the room's corner.
        canvas.DrawSprite(*picture.texture, {std::round(r.x) - margin, std::round(r.y) - margin, side + 2 * margin,
                                             side + 2 * margin});
        if (model && scene.doorClosed < 1) {
            // The picture already has the dimming of an entered room painted in, but the model is
            // drawn apart and needs its own.
            if (look == Look::Entered) canvas.PushBrightness(0.55f);
            DrawModel(canvas, r, scene, *model, room);
            if (look == Look::Entered) canvas.PopBrightness();
        }
    }
    if (hero) P::Outline(canvas, r, std::max(2.0f, r.w * 0.035f), P::kLantern);
}

void FloorView::DrawOverlay(eng::Canvas& canvas, const eng::Rect& r, const TileRenderer& room) const {
    const float s = r.w;
    // Loot lies along the floor's front edge, from the right, behind a monster's numbers when it has them.
    float at = r.Right() - s * 0.1f;
    // In battle the loot rises to 27 percent of the side, just clear of the number plates, which
    // reach 25 percent: 21 for their height and 4 for the gap below.
    const float ground = r.Bottom() - (room.InBattle() ? s * 0.27f : s * 0.06f);
    for (const TileRenderer::LootObject& l : room.Loots()) {
        const float size = s * l.loot->Size();
        const float shown = size * l.loot->Scale();
        // The place is reserved at full size while the item is drawn at its current scale, so it
        // grows in the middle of its slot without pushing its neighbours.
        at -= size;
        if (l.loot->Texture() && shown > 0) {
            const eng::Rect spot{at + (size - shown) / 2, ground - shown, shown, shown};
            canvas.FillRoundedRect({at, ground - s * 0.02f, size, s * 0.05f}, s * 0.025f, {0, 0, 0, 90});
            canvas.DrawSprite(*l.loot->Texture(), spot);
        }
        at -= s * 0.02f;
        // Once the row reaches the left tenth of the room the rest is not drawn; those items still
        // belong to the room.
        if (at < r.x + s * 0.1f) break;
    }
    if (room.InBattle()) {
        // Two plates of 44 percent, each 4 percent from its edge, cover 4 to 48 and 52 to 96,
        // which leaves a gap of 4 between them.
        const float w = s * 0.44f, h = s * 0.21f, y = r.Bottom() - h - s * 0.04f;
        const eng::TextStyle style = Centred(h * 0.72f);
        const struct {
            float x;
            eng::Color colour;
            const char* icon;
            int value;
        } badges[] = {{r.x + s * 0.04f, P::kDanger, "hp", room.HP()}, {r.Right() - w - s * 0.04f, P::kFrost, "atk", room.Atk()}};
        for (const auto& b : badges) {
            const eng::Rect plate{b.x, y, w, h};
            canvas.FillRoundedRect(plate, h / 2, b.colour);
            const auto icon = Icon(kFloorIcon, b.icon);
            const float iconSide = h * 0.9f;
            if (icon) canvas.DrawSprite(*icon, {plate.x + h * 0.1f, plate.y + (h - iconSide) / 2, iconSide, iconSide});
            canvas.DrawText(std::to_string(b.value), {plate.x + iconSide * 0.8f, plate.y, w - iconSide * 0.8f, h}, style);
        }
    }
    // While an item waits for a target, the rooms it can be used on are outlined.
    if (_selecting && room.Selectable()) P::Outline(canvas, r, std::max(2.0f, s * 0.04f), P::kLantern);
}

void FloorView::PaintShades(eng::Canvas& canvas, const eng::Rect& r, bool blocked, bool dimmed) {
    // Rooms a monster beside keeps shut, and rooms that are no target while an item waits for one.
    const float s = r.w;
    // Both shades can apply to one room, and then they add up.
    if (blocked) {
        canvas.FillRect(r, {0, 0, 0, 110});
        const float bar = s * 0.06f;
        canvas.FillRect({r.x + s * 0.2f, r.y + r.h / 2 - bar / 2, s * 0.6f, bar}, P::WithAlpha(P::kDanger, 170));
    }
    if (dimmed) canvas.FillRect(r, {0, 0, 0, 140});
}

void FloorView::DrawNotices(eng::Canvas& canvas, const eng::Rect& r, const TileRenderer& room) const {
    const float s = r.w;
    const float size = std::max(16.0f, s * 0.3f);
    for (const TileRenderer::Notice& n : room.Notices()) {
        // A notice with a negative age is not due yet and stays hidden.
        if (n.age < 0) continue;
        const float t = n.age / TileRenderer::kNoticeSeconds;
        // Fully visible for the first 65 percent of its life, then fading evenly to nothing: at
        // 0.825 the alpha is 0.5.
        const float alpha = t < 0.65f ? 1 : std::max(0.0f, 1 - (t - 0.65f) / 0.35f);
        canvas.PushAlpha(alpha);
        // Over its whole life a notice climbs by one room's side.
        const float rise = s * t;
        const float iconSide = n.icon ? size * 1.1f : 0;
        eng::TextStyle style = Centred(size);
        const eng::Vec2 measured = canvas.MeasureText(n.text, style);
        // The plate fits its content: the text, the icon if there is one, and 0.3 of the text size
        // as a border at either end.
        const float w = measured.x + iconSide + size * 0.6f;
        const float h = size * 1.35f;
        const eng::Rect plate{r.x + (s - w) / 2, r.y + s * 0.35f - rise, w, h};
        canvas.FillRoundedRect(plate, h / 2, kNoticePlate);
        if (n.icon) canvas.DrawSprite(*n.icon, {plate.x + size * 0.3f, plate.y + (h - iconSide) / 2, iconSide, iconSide});
        canvas.DrawText(n.text, {plate.x + size * 0.3f + iconSide, plate.y, measured.x, h}, style);
        if (!n.extra.empty()) {
            eng::TextStyle small = Centred(std::max(12.0f, size * 0.6f));
            // A room at the edge keeps its notice's line on the screen.
            const float w2 = s * 1.6f;
            // For a room 100 wide the line takes 160 and begins 30 left of it; on a canvas of 400
            // it starts at 240 at the latest. The upper bound is held at 0 or more, since clamp
            // needs bounds in order even on a canvas narrower than the line.
            const float x2 = std::clamp(r.x - s * 0.3f, 0.0f, std::max(0.0f, canvas.Size().x - w2));
            canvas.DrawText(n.extra, {x2, plate.Bottom(), w2, small.size * 1.3f}, small);
        }
        canvas.PopAlpha();
    }
}

void FloorView::DrawDarkness(eng::Canvas& canvas) const {
    const LevelManager* level = GameManager::Instance() ? GameManager::Instance()->LevelManager() : nullptr;
    if (!level || level->LightMax() <= 0) return;
    const float share = static_cast<float>(level->Light()) / static_cast<float>(level->LightMax());
    if (share >= kDarkFrom) return;
    // Grows as the light falls below kDarkFrom: a share of 0.5 gives 0, 0.25 gives 0.5 and none
    // gives 1. With no light left this value is replaced by one that swings between 0.6 and 1.
    float dark = 1 - std::max(0.0f, share) / kDarkFrom;
    // At no light at all the dark breathes: the haunting has begun.
    if (level->Light() <= 0) dark = 0.8f + 0.2f * std::sin(_pulse / kPulseSeconds * 6.2832f);
    const eng::Vec2 screen = canvas.Size();
    const eng::Rect all{0, 0, screen.x, screen.y};
    const float band = std::min(screen.x, screen.y) * 0.05f;
    constexpr int kSteps = 5;
    for (int i = 0; i < kSteps; ++i) {
        const eng::Rect e = P::Inset(all, band * static_cast<float>(i));
        // The outermost frame is the darkest: at full dark the five frames have an alpha of 150,
        // 120, 90, 60 and 30 towards the middle.
        const auto a = static_cast<std::uint8_t>(std::clamp(dark * 150.0f * static_cast<float>(kSteps - i) / kSteps, 0.0f, 255.0f));
        const eng::Color c{0, 0, 0, a};
        canvas.FillRect({e.x, e.y, e.w, band}, c);
        canvas.FillRect({e.x, e.Bottom() - band, e.w, band}, c);
        // The side strips run only between the top and bottom ones, so the corners are not
        // darkened twice.
        canvas.FillRect({e.x, e.y + band, band, e.h - 2 * band}, c);
        canvas.FillRect({e.Right() - band, e.y + band, band, e.h - 2 * band}, c);
    }
}

void FloorView::Draw(eng::Canvas& canvas) {
    LoadPalette();
    std::vector<const TileController*> nodes;
    Collect(nodes);
    if (nodes.empty()) return;
    const LevelCamera camera = Fit(canvas.Size(), nodes);
    const MapManager* map = Map();
    const bool scrolls = camera.ScrollRange().x > 0 || camera.ScrollRange().y > 0;
    // The clip is needed only when the floor is larger than its view; it must be popped under the
    // same condition.
    if (scrolls) canvas.PushClip(camera.View());
    std::vector<std::pair<const TileController*, Look>> shown;
    for (const TileController* n : nodes) {
        const eng::Rect r = camera.RoomRect(n->_x, n->_y);
        // A room wholly outside the view is not painted, and as it does not join the shown list,
        // its notices are left out too.
        if (r.Right() < camera.View().x || r.x > camera.View().Right() || r.Bottom() < camera.View().y ||
            r.y > camera.View().Bottom())
            continue;
        const Tile* tile = map ? map->Grid().Get(n->_x, n->_y) : nullptr;
        Look look = Look::Rock;
        // A blocked node or a cell without a tile stays rock. Otherwise an unflipped tile is
        // Closed, a flipped one Open, and a flipped one that has been explored Entered.
        if (!n->_blocked && tile) look = !tile->Flipped() ? Look::Closed : tile->Explored() ? Look::Entered : Look::Open;
        const TileRenderer* room = Room(n->_x, n->_y);
        // Only an open room becomes Guarded; a closed or entered one keeps its look even while a
        // monster blocks it.
        if (look == Look::Open && room && room->EnemyBlock()) look = Look::Guarded;
        const bool hero = map && map->CurrentTileX() == n->_x && map->CurrentTileY() == n->_y;
        DrawRoom(canvas, r, *n, look, hero, room);
        // What the room shows over its walls appears as its door opens.
        if (room && look != Look::Closed && look != Look::Rock && (!room->Flipped() || room->DoorClosed() < 1)) DrawOverlay(canvas, r, *room);
        shown.emplace_back(n, look);
    }
    // Notices float over the neighbouring rooms, so they come last.
    for (const auto& [n, look] : shown)
        if (const TileRenderer* room = Room(n->_x, n->_y); room && !room->Notices().empty())
            DrawNotices(canvas, camera.RoomRect(n->_x, n->_y), *room);
    // Popped before the darkness, which runs along the edges of the whole canvas and not just of
    // the floor's view.
    if (scrolls) canvas.PopClip();
    DrawDarkness(canvas);
}

}  // namespace cq
