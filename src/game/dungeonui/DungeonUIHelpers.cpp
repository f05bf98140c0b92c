#include "game/dungeonui/DungeonUIHelpers.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/assets/AssetBundleLoader.h"
#include "game/dungeon/LevelManager.h"
#include "game/frame/GameManager.h"
#include "game/ui/IconTexture.h"
#include "game/ui/UIManager.h"

namespace cq {

namespace {

template <typename T>
T* ChildComponent(eng::GameObject* parent, const char* name) {
    eng::GameObject* child = parent ? parent->FindChild(name) : nullptr;
    return child ? child->GetComponent<T>() : nullptr;
}

}  // namespace

void ShowItemInSlot(eng::GameObject* slot, eng::TexturePtr icon, int count) {
    const bool filled = icon && count > 0;
    if (auto* image = ChildComponent<eng::Image>(slot, "Icon")) {
        image->sprite = filled ? std::move(icon) : nullptr;
        image->Object()->SetActive(filled);
    }
    if (auto* text = ChildComponent<eng::Text>(slot, "Count")) {
        text->text = filled && count >= 2 ? "x" + std::to_string(count) : std::string();
        text->Object()->SetActive(filled && count >= 2);
    }
}

eng::GameObject* ShowSuitVisual(eng::GameObject* anchor, const std::string& name) {
    auto* image = ChildComponent<eng::Image>(anchor, "Suit");
    if (!image) return nullptr;
    image->sprite = IconTexture(AssetBundleLoader::GetSuitIcon(name));
    image->Object()->SetActive(image->sprite != nullptr);
    return image->sprite ? image->Object() : nullptr;
}

bool StillShown(const eng::GameObject* panel) {
    const UIManager* ui = UIManager::Instance();
    if (!panel || !ui) return false;
    const auto& shown = ui->CurUIs();
    if (std::find(shown.begin(), shown.end(), panel) != shown.end()) return true;
    for (const auto& saved : ui->SavedUIState())
        if (std::find(saved.uis.begin(), saved.uis.end(), panel) != saved.uis.end()) return true;
    return false;
}

eng::GameObject* ShowRunResult() {
    GameManager* game = GameManager::Instance();
    const LevelManager* level = game ? game->LevelManager() : nullptr;
    UIManager* ui = UIManager::Instance();
    if (!ui) return nullptr;
    return ui->DisplayUI(level && level->Quest() ? "taskresult" : "dead");
}

void OpenCraftList(eng::GameObject* list, PlayerSkill) {
    if (list) list->SetActive(true);
}

}  // namespace cq
