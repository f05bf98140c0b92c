// What the page shows, for the browser test's player: what a touch at a point would reach, and each
// room of the floor with its rectangle and what a player sees of it (a shut door, an open room, a
// monster with its numbers, the stairs, the hero's room), so that the test chooses its touches as a
// player would. Positions are in the page's CSS pixels.
#include <emscripten.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Pointer.h"
#include "game/data/CardList.h"
#include "game/data/DataManager.h"
#include "game/dungeon/MapManager.h"
#include "game/dungeon/Tile.h"
#include "game/frame/GameManager.h"
#include "game/tiles/FloorView.h"
#include "game/tiles/TileRenderer.h"

namespace {

bool LeadsDeeper(const cq::CardInfo& card) {
    return std::any_of(card.succActions.begin(), card.succActions.end(),
                       [](const cq::CardInfo::CardAction& a) { return a.action.name == "ToNextFloor"; });
}

}  // namespace

// The path of the object a touch at (x, y) would reach, "UIRoot/panel/..."; "" for none (the floor).
extern "C" EMSCRIPTEN_KEEPALIVE const char* cq_debug_hit(double x, double y) {
    static std::string answer;
    answer.clear();
    const double k = emscripten_get_device_pixel_ratio();
    for (const eng::GameObject* o = eng::PointerRouter::HitTest({static_cast<float>(x * k), static_cast<float>(y * k)}); o;
         o = o->Parent())
        answer = o->Name() + (answer.empty() ? "" : "/" + answer);
    return answer.c_str();
}

// A JSON list of the rooms on screen: {"x", "y", "rect": [x, y, w, h], "look", "hero", "deeper"}; "[]"
// without a floor. The look is "closed" (door shut), "open", "entered", "monster" (with its "hp" and
// "atk") or "guarded" (open, but a monster next to it bars the way).
extern "C" EMSCRIPTEN_KEEPALIVE const char* cq_debug_rooms() {
    static std::string answer;
    nlohmann::json rooms = nlohmann::json::array();
    const cq::FloorView* floor = cq::FloorView::Current();
    const cq::GameManager* gm = cq::GameManager::Instance();
    const cq::MapManager* map = gm ? gm->MapManager() : nullptr;
    const cq::DataManager* data = cq::DataManager::Instance();
    const double k = 1.0 / emscripten_get_device_pixel_ratio();
    for (int y = 0; floor && map && y < map->Grid().Rows(); ++y) {
        int first = 0, last = -1;
        map->Grid().GetEnds(y, first, last);
        for (int x = first; x <= last; ++x) {
            const cq::Tile* tile = map->Grid().Get(x, y);
            eng::Rect r;
            if (!tile || !floor->RoomRect(x, y, r)) continue;
            const cq::TileRenderer* shown = floor->Room(x, y);
            std::string look = !tile->Flipped() ? "closed" : tile->Explored() ? "entered" : "open";
            nlohmann::json room = {{"x", x}, {"y", y}, {"rect", {r.x * k, r.y * k, r.w * k, r.h * k}},
                                   {"hero", map->CurrentTileX() == x && map->CurrentTileY() == y}};
            if (shown && shown->InBattle()) {
                look = "monster";
                room["hp"] = shown->HP();
                room["atk"] = shown->Atk();
            } else if (look == "open" && shown && shown->EnemyBlock()) {
                look = "guarded";
            }
            const cq::CardInfo* card = tile->Flipped() && data ? data->GetData<cq::CardInfo>(map->GetTile(x, y)) : nullptr;
            room["deeper"] = card && LeadsDeeper(*card);
            room["look"] = look;
            rooms.push_back(std::move(room));
        }
    }
    answer = rooms.dump();
    return answer.c_str();
}
