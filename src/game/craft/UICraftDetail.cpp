/*
 * Draws one recipe's detail and carries out its button, in a crafting variant and an upgrading
 * one. Both keep the recipe id in _recipeId and redraw through the virtual Refresh, which starts
 * with ShowProduct and stops there when the id has no record. Button messages arrive through
 * HandleMessage, and bus events through listeners added in Init and cleared in Release. The
 * upgrade variant also keeps the price of the next step in _cost, which its Refresh sets and its
 * affordability check and purchase read.
 */
#include "game/craft/UICraftDetail.h"

#include <array>
#include <string>

#include "engine/scene/FieldReader.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/assets/AssetBundleLoader.h"
#include "game/character/Inventory.h"
#include "game/command/CommandSeam.h"
#include "game/craft/CraftQueries.h"
#include "game/data/InventoryItemList.h"
#include "game/data/RecipeList.h"
#include "game/frame/EventNames.h"
#include "game/frame/GameEventDispatcher.h"
#include "game/ui/IconTexture.h"
#include "game/ui/PanelFields.h"
#include "game/ui/PanelText.h"
#include "game/ui/UIManager.h"

namespace cq {

namespace {

constexpr int kPriority = 200;
// The danger red lightened, so the cost stays readable on the slate detail.
constexpr eng::Color kShortColour = eng::Color::Rgb(0xFF6B5E);
constexpr eng::Color kEnoughColour = eng::Color::Rgb(0xF3EBDD);

// Accepts null, since several of the texts are optional in the layout.
void Show(eng::Text* text, bool shown) {
    if (text) text->Object()->SetActive(shown);
}

void SetIcon(eng::Image* image, int itemId) {
    if (!image) return;
    const InventoryItemInfo* item = craft::Item(itemId);
    image->sprite = item ? IconTexture(AssetBundleLoader::GetItemIcon(item->icon)) : nullptr;
    // Without a picture the frame stays empty rather than showing a blank tile.
    image->Object()->SetActive(image->sprite != nullptr);
}

// Builds the localization key from the skill's enum value: 1 gives "ids_craft_require_blacksmith".
// The names must stay in the enum's order; a value past the table takes the alchemy key.
std::string RequireKey(PlayerSkill type) {
    static const std::array<const char*, 3> kNames = {"alchemy", "blacksmith", "survival"};
    const auto i = static_cast<std::size_t>(type);
    return std::string("ids_craft_require_") + (i < kNames.size() ? kNames[i] : "alchemy");
}

void DisplayPanel(const std::string& name) {
    if (UIManager* ui = UIManager::Instance()) ui->DisplayUI(name);
}

}  // namespace

void UICraftDetail::ReadFields(eng::FieldReader& reader) {
    reader.Ref("_productionName", _productionName);
    reader.Ref("_productionIcon", _productionIcon);
    ReadComponentRefs(reader, "_reagentCount", _reagentCount);
    ReadComponentRefs(reader, "_reagentCount_uncond", _reagentCount_uncond);
    ReadComponentRefs(reader, "_reagentIcon", _reagentIcon);
    ReadComponentRefs(reader, "_reagentName", _reagentName);
    reader.Ref("_craftButton", _craftButton);
    reader.Ref("_productDesc", _productDesc);
    reader.Ref("_productDescDetail", _productDescDetail);
    reader.Ref("_attrRequireDesc", _attrRequireDesc);
    reader.Ref("_attrRequire_uncond", _attrRequire_uncond);
    ReadObjectRefs(reader, "_stars", _stars);
    // Both Refresh methods walk the icons and index the two count lists with the same i, without a
    // bounds check, so the three lists must be equally long.
    if (_reagentCount.size() != _reagentIcon.size() || _reagentCount_uncond.size() != _reagentIcon.size())
        reader.Fail("_reagentIcon", "expected as many icons as sufficient and short reagent counts");
    // Names may be left out altogether, as ShowReagent checks the index before it uses one.
    if (!_reagentName.empty() && _reagentName.size() != _reagentIcon.size())
        reader.Fail("_reagentName", "expected no names or one per reagent icon");
}

void UICraftDetail::Init(ElementPool* pool) {
    BehaviourEx::Init(pool);
    // The Empty check keeps a second Init without a Release from adding the handler twice, which
    // would make one event craft twice.
    if (_listeners.Empty()) _listeners.Add(EventNames::CraftItem, EventHandler::Bind<&UICraftDetail::OnCraftItem>(this), kPriority);
}

void UICraftDetail::Release() {
    _listeners.Clear();
    BehaviourEx::Release();
}

bool UICraftDetail::AcceptsMessage(std::string_view message) const { return message == "Craft"; }

void UICraftDetail::HandleMessage(std::string_view message, std::string_view) {
    if (message == "Craft") Craft();
}

// Refresh is virtual, so opening a recipe draws the variant's own layout. SetRecipe changes the id
// without drawing.
void UICraftDetail::Open(int recipe) {
    _recipeId = recipe;
    Refresh();
}

// Hands the record back through `recipe`, so callers test that pointer and not the level. Without
// a record it returns before touching a widget, leaving the earlier picture in place.
int UICraftDetail::ShowProduct(const RecipeInfo*& recipe) {
    recipe = _recipeId >= 0 ? craft::Recipe(_recipeId) : nullptr;
    if (!recipe) return -1;
    const int level = craft::RecipeLevel(*recipe);
    // The level is the number of lit stars: level 2 with three stars lights the first two and
    // turns off the third.
    for (std::size_t i = 0; i < _stars.size(); ++i)
        if (_stars[i]) _stars[i]->SetActive(static_cast<int>(i) < level);
    const int product = craft::ProductAt(*recipe, level);
    const InventoryItemInfo* item = craft::Item(product);
    SetLocalizedText(_productionName, item ? item->name : std::string());
    SetIcon(_productionIcon, product);
    return level;
}

void UICraftDetail::ShowReagent(std::size_t i, int itemId) {
    SetIcon(_reagentIcon[i], itemId);
    const InventoryItemInfo* item = craft::Item(itemId);
    if (i < _reagentName.size()) SetLocalizedText(_reagentName[i], item ? item->name : std::string());
}

// Compares against the player's skill from the account, not the run's. Both texts get the same
// wording and number, and exactly one of them is shown.
bool UICraftDetail::ShowRequirement(const RecipeInfo& recipe) {
    const bool enough = craft::PlayerSkillValue(recipe.type) >= recipe.require;
    for (eng::Text* text : {_attrRequireDesc, _attrRequire_uncond}) SetLocalizedText(text, RequireKey(recipe.type), {recipe.require});
    Show(_attrRequireDesc, enough);
    Show(_attrRequire_uncond, !enough);
    return enough;
}

void UICraftDetail::Refresh() {
    const RecipeInfo* recipe = nullptr;
    const int level = ShowProduct(recipe);
    if (!recipe) return;
    // Starts from the skill check and is then narrowed by each reagent, so a single shortage is
    // enough to disable the button.
    bool craftable = ShowRequirement(*recipe);
    for (std::size_t i = 0; i < _reagentIcon.size(); ++i) {
        const bool used = i < recipe->recipe.size();
        if (_reagentIcon[i]) _reagentIcon[i]->Object()->SetActive(used);
        // Slots beyond the recipe's reagents are hidden, counts included, and skipped before the
        // recipe's list is indexed: a recipe of two reagents in a four-slot layout hides slots 2
        // and 3.
        if (!used) {
            Show(_reagentCount[i], false);
            Show(_reagentCount_uncond[i], false);
            continue;
        }
        const IntIntPair& reagent = recipe->recipe[i];
        ShowReagent(i, reagent.key);
        const int have = craft::RunItemCount(reagent.key);
        const bool enough = have >= reagent.val;
        // Only the text about to be shown is written: holding 3 of 5 puts "3/5" in the short text
        // and hides the other.
        eng::Text* shown = enough ? _reagentCount[i] : _reagentCount_uncond[i];
        if (shown) shown->text = std::to_string(have) + "/" + std::to_string(reagent.val);
        Show(_reagentCount[i], enough);
        Show(_reagentCount_uncond[i], !enough);
        craftable = craftable && enough;
    }
    if (_craftButton) _craftButton->interactable = craftable;
    const InventoryItemInfo* item = craft::Item(craft::ProductAt(*recipe, level));
    SetLocalizedText(_productDesc, item ? item->desc : std::string());
}

// Checks for a run and for room in the pack before it sends the request, and redraws afterwards so
// the counts follow what the pack then holds.
void UICraftDetail::Craft() {
    const RecipeInfo* recipe = _recipeId >= 0 ? craft::Recipe(_recipeId) : nullptr;
    if (!recipe) return;
    // Outside a run there is nothing to craft into.
    const Inventory* pack = craft::RunInventory();
    if (!pack) return;
    // The product, and so the room it needs, depends on the recipe's level, which is why the level
    // is passed along. A full pack opens the dialog and sends nothing.
    if (!pack->CraftSpaceAvilable(_recipeId, craft::RecipeLevel(*recipe))) {
        DisplayPanel("dialog_inventory_full");
        return;
    }
    // On screen the seam carries the craft (and refuses it when the moment does not allow it); a host
    // without one hears the request on the bus as the run controller expects it.
    if (CommandSeam* seam = CommandSeam::Screen()) seam->Issue(cmd::Craft{_recipeId});
    else if (EventDispatcher* bus = GameEventDispatcher::Instance()) bus->Call(EventNames::ClickCraft, EventArgs1Int(_recipeId));
    Refresh();
}

// Matches by the recipe's key, not its id, and answers false when the event names another recipe
// than the open one.
bool UICraftDetail::OnCraftItem(const EventArgs& args) {
    const RecipeInfo* recipe = _recipeId >= 0 ? craft::Recipe(_recipeId) : nullptr;
    if (!recipe || recipe->key != args.Str(0)) return false;
    Craft();
    return true;
}

// ---- UICraftUpgradeDetail ----

void UICraftUpgradeDetail::ReadFields(eng::FieldReader& reader) {
    UICraftDetail::ReadFields(reader);
    reader.Ref("_coinCnt", _coinCnt);
}

void UICraftUpgradeDetail::Init(ElementPool* pool) {
    UICraftDetail::Init(pool);
    // This listener is separate from the base's private one, so each class guards and clears its
    // own.
    if (_coinListener.Empty())
        _coinListener.Add(EventNames::PlayerCoinChanged, EventHandler::Bind<&UICraftUpgradeDetail::OnPlayerCoinChanged>(this), kPriority);
}

void UICraftUpgradeDetail::Release() {
    _coinListener.Clear();
    UICraftDetail::Release();
}

bool UICraftUpgradeDetail::AcceptsMessage(std::string_view message) const {
    return message == "UpgradeRecipe" || UICraftDetail::AcceptsMessage(message);
}

void UICraftUpgradeDetail::HandleMessage(std::string_view message, std::string_view argument) {
    if (message == "UpgradeRecipe") UpgradeRecipe();
    else UICraftDetail::HandleMessage(message, argument);
}

// The level doubles as the index of the next step: at level 1 the text comes from upgradeDesc[1]
// and the price from upgradeCosts[1].
void UICraftUpgradeDetail::Refresh() {
    const RecipeInfo* recipe = nullptr;
    const int level = ShowProduct(recipe);
    if (!recipe) return;
    const InventoryItemInfo* item = craft::Item(craft::ProductAt(*recipe, level));
    const std::string productDesc = item ? item->desc : std::string();
    // With three steps, level 3 has none left, so the product's own description takes the place of
    // the step's.
    const bool hasStep = level < static_cast<int>(recipe->upgradeDesc.size());
    SetLocalizedText(_productDesc, hasStep ? recipe->upgradeDesc[static_cast<std::size_t>(level)] : productDesc);
    SetLocalizedText(_productDescDetail, productDesc);
    // The result is dropped here: the requirement is shown for information and does not affect
    // whether the upgrade is offered.
    ShowRequirement(*recipe);
    for (std::size_t i = 0; i < _reagentIcon.size(); ++i) {
        const bool used = i < recipe->recipe.size();
        if (_reagentIcon[i]) _reagentIcon[i]->Object()->SetActive(used);
        // Shows just the amount needed, without comparing it to a pack, so the short text stays
        // hidden in every slot.
        Show(_reagentCount_uncond[i], false);
        Show(_reagentCount[i], used);
        if (!used) continue;
        ShowReagent(i, recipe->recipe[i].key);
        if (_reagentCount[i]) _reagentCount[i]->text = std::to_string(recipe->recipe[i].val);
    }
    // A step needs both a description and a price, because the level indexes both lists. Otherwise
    // the button and the price are hidden.
    const bool canUpgrade = hasStep && level < static_cast<int>(recipe->upgradeCosts.size());
    if (_craftButton) _craftButton->Object()->SetActive(canUpgrade);
    if (_coinCnt) _coinCnt->Object()->SetActive(canUpgrade);
    if (!canUpgrade) {
        // -1 marks that nothing is for sale; ShowAffordability and UpgradeRecipe both return early
        // on it.
        _cost = -1;
        return;
    }
    _cost = recipe->upgradeCosts[static_cast<std::size_t>(level)];
    if (_coinCnt) _coinCnt->text = std::to_string(_cost);
    ShowAffordability();
}

// Coins equal to the cost are enough. The result is kept in isEnough, which UpgradeRecipe relies
// on instead of counting the coins again.
void UICraftUpgradeDetail::ShowAffordability() {
    if (_cost < 0) return;
    isEnough = craft::Coins() >= _cost;
    if (_coinCnt) _coinCnt->style.color = isEnough ? kEnoughColour : kShortColour;
}

// Too few coins lead to the shop dialog and no request. Otherwise the request goes out on the bus,
// and the redraw after it picks up the recipe's level as it then stands, with its next price.
void UICraftUpgradeDetail::UpgradeRecipe() {
    if (_recipeId < 0 || _cost < 0) return;
    if (!isEnough) {
        DisplayPanel("dialog_to_shop");
        return;
    }
    if (EventDispatcher* bus = GameEventDispatcher::Instance()) bus->Call(EventNames::UpgradeRecipe, EventArgs1Int(_recipeId));
    Refresh();
}

// Rechecks the coins against the price already held, so the colour and isEnough follow the balance
// without a full redraw.
bool UICraftUpgradeDetail::OnPlayerCoinChanged(const EventArgs&) {
    ShowAffordability();
    return false;
}

}  // namespace cq
