/*
 * Gives the dungeon panels shared lookups and display steps. The managers are fetched anew at each
 * call and tested before use, so nothing is cached here between calls. RunMap serves
 * RoomOnInterface and RunLevel serves ShowRunResult.
 */
#include "game/dungeonui/DungeonUIHelpers.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/assets/AssetBundleLoader.h"
#include "game/craft/UICraftList.h"
#include "game/dungeon/LevelManager.h"
#include "game/dungeon/MapManager.h"
#include "game/frame/GameManager.h"
#include "game/ui/IconTexture.h"
#include "game/tiles/FloorView.h"
#include "game/ui/UIManager.h"

namespace cq {

namespace {

// A null parent, a missing child and a child without the component all give null, so callers need
// a single test.
template <typename T>
T* ChildComponent(eng::GameObject* parent, const char* name) {
    eng::GameObject* child = parent ? parent->FindChild(name) : nullptr;
    return child ? child->GetComponent<T>() : nullptr;
}

}  // namespace

LevelManager* RunLevel() {
    GameManager* game = GameManager::Instance();
    return game ? game->LevelManager() : nullptr;
}

MapManager* RunMap() {
    GameManager* game = GameManager::Instance();
    return game ? game->MapManager() : nullptr;
}

// The room's centre in the interface root's reference pixels: from the floor on screen, else through the
// level view's placement.
bool RoomOnInterface(int x, int y, const eng::RectTransform& root, eng::Vec2& point) {
    eng::Rect room;
    if (const FloorView* floor = FloorView::Current(); floor && floor->RoomRect(x, y, room)) {
        // The centre is the corner plus half the size: a room at x 100 with width 60 gives 130.
        point = root.FromScreen({room.x + room.w * 0.5f, room.y + room.h * 0.5f}, eng::RectTransform::ScreenSize());
        return true;
    }
    const MapManager* map = RunMap();
    const UIManager* ui = UIManager::Instance();
    if (!map || !ui) return false;
    point = ui->WorldPosToUI(map->GetTilePos(x, y));
    return true;
}

eng::GameObject* ShowSuitVisual(eng::GameObject* anchor, const std::string& name) {
    auto* image = ChildComponent<eng::Image>(anchor, "Suit");
    if (!image) return nullptr;
    image->sprite = IconTexture(AssetBundleLoader::GetSuitIcon(name));
    // The object is active exactly when a sprite was found, and the return value follows the same
    // test.
    image->Object()->SetActive(image->sprite != nullptr);
    return image->sprite ? image->Object() : nullptr;
}

bool StillShown(const eng::GameObject* panel) {
    const UIManager* ui = UIManager::Instance();
    if (!panel || !ui) return false;
    const auto& shown = ui->CurUIs();
    // The panel pointer is only compared with those the manager holds, not read through, so a
    // caller can ask about a panel it opened earlier.
    if (std::find(shown.begin(), shown.end(), panel) != shown.end()) return true;
    for (const auto& saved : ui->SavedUIState())
        if (std::find(saved.uis.begin(), saved.uis.end(), panel) != saved.uis.end()) return true;
    return false;
}

eng::GameObject* ShowRunResult() {
    const LevelManager* level = RunLevel();
    UIManager* ui = UIManager::Instance();
    if (!ui) return nullptr;
    // A missing level manager counts as a run without a task and gives "dead".
    return ui->DisplayUI(level && level->Quest() ? "taskresult" : "dead");
}

void OpenCraftList(eng::GameObject* list, PlayerSkill skill) {
    if (!list) return;
    list->SetActive(true);
    if (auto* recipes = list->GetComponentInChildren<UICraftList>(true)) recipes->Open(skill, true);
}

}  // namespace cq
