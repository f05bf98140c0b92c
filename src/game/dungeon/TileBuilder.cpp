/*
 * Dresses the cells of a floor with randomly drawn rooms and looks. ReadFields brings in the
 * authored name lists, Prepare checks them and loads one template per room name, and GetRandomRoom
 * calls Prepare before it draws. Success is remembered until SetRoomTemplates replaces the
 * templates, so the loading happens once.
 */
#include "game/dungeon/TileBuilder.h"

#include "engine/core/Format.h"
#include "engine/core/Random.h"
#include "engine/scene/FieldReader.h"
#include "game/assets/AssetBundleConstants.h"
#include "game/assets/AssetBundles.h"
#include "game/dungeon/RoomDressing.h"
#include "game/frame/Log.h"

namespace cq {

namespace {

// Which room and materials dress a cell only decorates the floor: the draws come from the cosmetic
// stream, so a run's cards, monsters and checks never depend on them.
const std::string& Pick(const std::vector<std::string>& list) {
    // The list must not be empty, or there would be no element to take; Prepare establishes this
    // before GetRandomRoom draws.
    return list[static_cast<std::size_t>(eng::CosmeticRandom::Range(0, static_cast<int>(list.size())))];
}

}  // namespace

void TileBuilder::ReadFields(eng::FieldReader& reader) {
    reader.Field("_walls", _walls);
    reader.Field("_frontdoors", _frontdoors);
    reader.Field("_floors", _floors);
    reader.Field("_ceilings", _ceilings);
    reader.Field("_verticals", _verticals);
    reader.Field("tiles", tiles);
    reader.Field("blockedTiles", blockedTiles);
}

void TileBuilder::SetRoomTemplates(std::vector<std::shared_ptr<const eng::Template>> rooms,
                                   std::vector<std::shared_ptr<const eng::Template>> blockedRooms) {
    _rooms = std::move(rooms);
    _blockedRooms = std::move(blockedRooms);
    // The next Prepare checks the lists again and compares the new template counts with the name
    // counts.
    _prepared = false;
}

bool TileBuilder::Prepare(std::string& fault) {
    if (_prepared) return true;
    const std::pair<const char*, const std::vector<std::string>*> lists[] = {
        {"_walls", &_walls}, {"_frontdoors", &_frontdoors}, {"_floors", &_floors}, {"_ceilings", &_ceilings},
        {"_verticals", &_verticals}, {"tiles", &tiles}, {"blockedTiles", &blockedTiles}};
    for (const auto& [field, list] : lists) {
        if (list->empty()) {
            fault = eng::Format("tile set {0}: {1} is empty", Object() ? Object()->Name() : "", field);
            return false;
        }
    }
    // Templates handed in already (tools, benchmarks) are used as they are.
    if (_rooms.size() != tiles.size() || _blockedRooms.size() != blockedTiles.size()) {
        // Reached when either count differs from its names: with 4 names in `tiles` and 3 rooms
        // handed in, both template lists are cleared and loaded afresh.
        AssetBundles* bundles = AssetBundles::Instance();
        if (!bundles) {
            fault = "no asset archives to take the room templates from";
            return false;
        }
        auto load = [&](const std::vector<std::string>& names, const char* field,
                        std::vector<std::shared_ptr<const eng::Template>>& out) {
            out.clear();
            for (const std::string& name : names) {
                const std::string path =
                    std::string(kRoomFolder) + name + std::string(AssetBundleConstants::kTemplateExtension);
                auto t = bundles->LoadAsset<eng::Template>(std::string(kRoomArchive), path);
                if (!t) {
                    fault = eng::Format("{0} names the room {1}, which archive {2} does not hold at {3}", field, name,
                                        kRoomArchive, path);
                    return false;
                }
                out.push_back(std::move(t));
            }
            return true;
        };
        if (!load(tiles, "tiles", _rooms) || !load(blockedTiles, "blockedTiles", _blockedRooms)) return false;
    }
    // Set only after every check and load has succeeded, so a failed Prepare is tried again at the
    // next call.
    _prepared = true;
    return true;
}

eng::GameObject* TileBuilder::GetRandomRoom(bool blocked, bool leftEdge, bool rightEdge) {
    std::string fault;
    if (!Prepare(fault)) {
        Log::Error("can not dress a room: {0}", fault);
        return nullptr;
    }
    using P = RoomDressing::Part;
    const auto& list = blocked ? _blockedRooms : _rooms;
    const auto& names = blocked ? blockedTiles : tiles;
    // One index picks both the template and its name, so the templates must stand in the order of
    // the names. Prepare loads them that way; templates handed in must keep to it too.
    const int index = eng::CosmeticRandom::Range(0, static_cast<int>(list.size()));
    eng::GameObject* room = list[static_cast<std::size_t>(index)]->Instantiate();
    auto* dressing = room->AddComponent<RoomDressing>();
    dressing->room = names[static_cast<std::size_t>(index)];
    dressing->blocked = blocked;
    // A blocked cell skips these parts, which therefore stay as its template made them.
    if (!blocked) {
        dressing->SetMaterial(P::front, Pick(_frontdoors));
        dressing->SetMaterial(P::back, Pick(_walls));
        dressing->SetMaterial(P::floor, Pick(_floors));
        dressing->SetMaterial(P::ceil, Pick(_ceilings));
        dressing->Show(P::leftSide, leftEdge);
        dressing->Show(P::rightSide, rightEdge);
    }
    dressing->Show(P::hornEdgeLeft, leftEdge);
    dressing->Show(P::hornEdgeRight, rightEdge);
    dressing->SetMaterial(P::verticalLeft, Pick(_verticals));
    dressing->SetMaterial(P::verticalRight, Pick(_verticals));
    // Neighbouring rooms of a row share a pillar: each shows its left one, and only the room on
    // the right edge adds its right one. A row of 3 rooms shows 3 + 1 = 4 pillars.
    dressing->Show(P::verticalLeft, true);
    dressing->Show(P::verticalRight, rightEdge);
    return room;
}

}  // namespace cq
