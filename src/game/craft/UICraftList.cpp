/*
 * Fills a grid with one skill's recipes and shows the chosen recipe in the detail layout that fits
 * it. Open resets the detail area, adds a tile for each fitting recipe if the grid is still empty,
 * and then tints the tiles. Choosing a recipe, by a tile's tap or by an event that names its key,
 * ends in DisplayRecipeDetail. A craft event only re-tints the tiles, since the reagents held may
 * have changed.
 */
#include "game/craft/UICraftList.h"

#include "engine/scene/GameObject.h"
#include "game/craft/CraftQueries.h"
#include "game/frame/Log.h"
#include "game/craft/UICraftDetail.h"
#include "game/craft/UICraftItem.h"
#include "game/data/DataManager.h"
#include "game/data/RecipeList.h"
#include "game/frame/EventNames.h"
#include "game/ui/PanelFields.h"

namespace cq {

void UICraftList::ReadFields(eng::FieldReader& reader) {
    ReadListFields(reader, "craftItem");
    ReadComponentRefs(reader, "_detailPanels", _detailPanels);
    reader.RefObject("emptyHint", _emptyHint);
    // Open calls front() on this list without testing for emptiness, so at least one entry is
    // required.
    if (_detailPanels.empty()) reader.Fail("_detailPanels", "expected at least the empty layout");
}

void UICraftList::Init(ElementPool* pool) {
    UIList::Init(pool);
    if (!_listeners.Empty()) return;
    _listeners.Add(EventNames::ClickCraftItem, EventHandler::Bind<&UICraftList::OnClickCraftItem>(this), 200);
    // After the run controller, which crafts on the same event.
    _listeners.Add(EventNames::ClickCraft, EventHandler::Bind<&UICraftList::OnClickCraft>(this), 250);
}

void UICraftList::Release() {
    _listeners.Clear();
    UIList::Release();
}

std::vector<UICraftItem*> UICraftList::Tiles() const {
    std::vector<UICraftItem*> tiles;
    for (UIListElement* element : Items())
        if (auto* tile = dynamic_cast<UICraftItem*>(element)) tiles.push_back(tile);
    return tiles;
}

int UICraftList::FittedCount() const { return static_cast<int>(Items().size()); }

void UICraftList::Open(PlayerSkill type, bool allRecipe) {
    for (UICraftDetail* detail : _detailPanels)
        if (detail) detail->Object()->SetActive(false);
    if (_detailPanels.front()) _detailPanels.front()->Object()->SetActive(true);
    DataManager* data = DataManager::Instance();
    // The type and allRecipe count only while the grid is empty. A fill that found no recipe is
    // tried again at the next opening, with the skill value of that moment.
    if (Items().empty() && data) {
        const int skill = craft::RunSkillValue(type);
        for (int id = 0; id < data->RecipeCount(); ++id) {
            const RecipeInfo* recipe = craft::Recipe(id);
            if (recipe && recipe->type == type && (allRecipe || recipe->require <= skill)) AddRecipe(id);
        }
    }
    if (_emptyHint) _emptyHint->SetActive(Items().empty());
    // AddRecipe leaves the colours unset, so this must come after the fill; it also refreshes
    // tiles kept from an earlier opening.
    CheckTiles();
}

void UICraftList::AddRecipe(int id) {
    UIListElement* element = GetItem();
    auto* tile = dynamic_cast<UICraftItem*>(element);
    if (!tile) return;
    // A reused tile goes behind the others, so the grid shows the recipes in the order they came.
    tile->Object()->SetAsLastSibling();
    // Named after its recipe, so scripts and the bot find a recipe's tile by its path.
    if (const RecipeInfo* recipe = craft::Recipe(id)) tile->Object()->SetName(recipe->key);
    tile->SetRecipeInfo(id, this);
}

void UICraftList::DisplayRecipeDetail(int id) {
    const RecipeInfo* recipe = craft::Recipe(id);
    // An unknown id returns before the panels are touched, so the detail on show stays.
    if (!recipe) return;
    for (UICraftDetail* detail : _detailPanels)
        if (detail) detail->Object()->SetActive(false);
    const std::size_t n = recipe->recipe.size();
    // The reagent count is the index: with 4 panels a recipe of 2 reagents uses entry 2, while one
    // of 4 reagents has no layout and is logged, with all panels left hidden.
    UICraftDetail* detail = n < _detailPanels.size() ? _detailPanels[n] : nullptr;
    if (!detail) {
        Log::Error("craft list {0}: no detail layout for a recipe of {1} reagent(s) ({2})", Object()->Name(), n, recipe->key);
        return;
    }
    detail->Object()->SetActive(true);
    detail->SetRecipe(id);
    detail->Refresh();
}

void UICraftList::CheckTiles() {
    for (UICraftItem* tile : Tiles()) tile->CheckAvilable();
}

bool UICraftList::OnClickCraftItem(const EventArgs& args) {
    const std::string& key = args.Str(0);
    for (UICraftItem* tile : Tiles()) {
        const RecipeInfo* recipe = craft::Recipe(tile->RecipeId());
        if (recipe && recipe->key == key) {
            DisplayRecipeDetail(tile->RecipeId());
            return true;
        }
    }
    return false;
}

bool UICraftList::OnClickCraft(const EventArgs&) {
    // A hidden list can skip the work because Open checks the tiles again before they are seen.
    if (Object()->ActiveInHierarchy()) CheckTiles();
    return false;
}

}  // namespace cq
