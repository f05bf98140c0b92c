/*
 * Shows one recipe as a tile and keeps its colour in step with what the player can make.
 * SetRecipeInfo stores the recipe id and fills in the stars and the product picture but leaves the
 * colour alone, so CheckAvilable has to run after it. A tap comes in as a message and goes on to
 * the owning list, which shows the detail. The upgrade tile adds bus listeners that redo these
 * steps after an upgrade and re-tint after an artifact is equipped.
 */
#include "game/craft/UICraftItem.h"

#include "engine/scene/FieldReader.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "game/assets/AssetBundleLoader.h"
#include "game/craft/CraftQueries.h"
#include "game/craft/UICraftList.h"
#include "game/data/InventoryItemList.h"
#include "game/data/RecipeList.h"
#include "game/frame/EventNames.h"
#include "game/ui/IconTexture.h"
#include "game/ui/PanelFields.h"

namespace cq {

namespace {

constexpr eng::Color kGrey = eng::Color::Rgb(0x808080);

}  // namespace

void UICraftItem::ReadFields(eng::FieldReader& reader) {
    reader.Ref("product", product);
    ReadObjectRefs(reader, "stars", stars);
}

bool UICraftItem::AcceptsMessage(std::string_view message) const { return message == "OnClick"; }

void UICraftItem::HandleMessage(std::string_view message, std::string_view) {
    if (message == "OnClick") OnClick();
}

void UICraftItem::OnFree() {
    UIListElement::OnFree();
    // With the id back at -1 a free tile ignores taps, checks and upgrade events until
    // SetRecipeInfo gives it a recipe again.
    _recipe = -1;
    _parent = nullptr;
    if (product) product->sprite = nullptr;
}

const RecipeInfo* UICraftItem::Recipe() const { return _recipe >= 0 ? craft::Recipe(_recipe) : nullptr; }

void UICraftItem::SetRecipeInfo(int recipeId, UICraftList* parent) {
    _parent = parent;
    _recipe = recipeId;
    const RecipeInfo* recipe = Recipe();
    const int level = recipe ? craft::RecipeLevel(*recipe) : 0;
    // Star i is on while i is below the level: at level 2 stars 0 and 1 show and the others hide;
    // without a recipe all hide.
    for (std::size_t i = 0; i < stars.size(); ++i)
        if (stars[i]) stars[i]->SetActive(static_cast<int>(i) < level);
    if (!product) return;
    const InventoryItemInfo* item = recipe ? craft::Item(craft::ProductAt(*recipe, level)) : nullptr;
    product->sprite = item ? IconTexture(AssetBundleLoader::GetItemIcon(item->icon)) : nullptr;
    product->Object()->SetActive(product->sprite != nullptr);
}

void UICraftItem::Tint(bool locked, bool lacking) {
    if (!product) return;
    // Locked wins over lacking, so a tile that is both shows black.
    product->color = locked ? eng::Color::Black() : lacking ? kGrey : eng::Color::White();
}

void UICraftItem::CheckAvilable() {
    const RecipeInfo* recipe = Recipe();
    if (!recipe) return;
    const bool locked = craft::PlayerSkillValue(recipe->type) < recipe->require;
    bool lacking = false;
    // Each reagent must be held in full: needing 3 with 2 held makes the tile lacking, while a
    // recipe without reagents never is.
    for (const IntIntPair& reagent : recipe->recipe)
        if (craft::RunItemCount(reagent.key) < reagent.val) lacking = true;
    Tint(locked, lacking);
}

void UICraftItem::OnClick() {
    if (_parent && _recipe >= 0) _parent->DisplayRecipeDetail(_recipe);
}

// ---- UICraftUpgradeItem ----

void UICraftUpgradeItem::Init(ElementPool* pool) {
    UICraftItem::Init(pool);
    // A repeated Init must not register the handlers again, or one event would be handled twice.
    if (!_listeners.Empty()) return;
    _listeners.Add(EventNames::RecipeUpgraded, EventHandler::Bind<&UICraftUpgradeItem::UpdateLevel>(this), 200);
    _listeners.Add(EventNames::EquipArtifact, EventHandler::Bind<&UICraftUpgradeItem::OnEquipArtifact>(this), 200);
}

void UICraftUpgradeItem::Release() {
    _listeners.Clear();
    UICraftItem::Release();
}

void UICraftUpgradeItem::CheckAvilable() {
    if (const RecipeInfo* recipe = Recipe()) Tint(craft::PlayerSkillValue(recipe->type) < recipe->require, false);
}

bool UICraftUpgradeItem::UpdateLevel(const EventArgs& args) {
    // The id test comes first so that a free tile, whose id is -1, never matches an event.
    if (RecipeId() < 0 || args.Int(0) != RecipeId()) return false;
    // The product changes with the level as well as the stars.
    SetRecipeInfo(RecipeId(), Parent());
    CheckAvilable();
    return true;
}

bool UICraftUpgradeItem::OnEquipArtifact(const EventArgs&) {
    CheckAvilable();
    return false;
}

}  // namespace cq
