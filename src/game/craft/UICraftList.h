// One crafting skill's recipes: a grid of recycled tiles in a scroll view, and a detail area whose
// layout depends on how many reagents the chosen recipe has. The grid is filled on the first opening
// and kept; each opening re-checks what can be crafted.
//
// Authored fields: "_detailPanels" [{"ref"}...] (UICraftDetail; entry n is the layout for a recipe of
// n reagents, entry 0 the empty layout), "craftItem" (the tile's object data, whose root carries a
// UICraftItem), "content" {"ref"} and "grid" {"ref"} (the scrolled content and its GridLayoutGroup),
// "emptyHint" {"ref"} (optional: an object shown while the grid has no recipe, so an empty tab says so).
#pragma once

#include <vector>

#include "game/frame/BusListeners.h"
#include "game/frame/SharedEnums.h"
#include "game/ui/UIList.h"

namespace cq {

class EventArgs;
class UICraftDetail;
class UICraftItem;

class UICraftList final : public UIList {
public:
    void ReadFields(eng::FieldReader& reader) override;
    void Init(ElementPool* pool) override;
    void Release() override;

    void Open(PlayerSkill type, bool allRecipe);
    void AddRecipe(int id);
    void DisplayRecipeDetail(int id);

    bool OnClickCraftItem(const EventArgs& args);
    bool OnClickCraft(const EventArgs& args);

    std::vector<UICraftItem*> Tiles() const;
    const std::vector<UICraftDetail*>& DetailPanels() const { return _detailPanels; }

protected:
    // The content holds a row for every tile in use, not for the hidden pattern and free tiles.
    int FittedCount() const override;

private:
    void CheckTiles();

    std::vector<UICraftDetail*> _detailPanels;
    eng::GameObject* _emptyHint = nullptr;
    BusListeners _listeners;
};

}  // namespace cq
