// The detail of one recipe beside a crafting grid: the product at the player's level with its stars
// and description, the skill it needs, each reagent with what the run's pack holds against what is
// needed, and the craft button, usable only when the skill suffices and nothing is short.
//
// Authored fields: "_productionName" {"ref"} (Text), "_productionIcon" {"ref"} (Image), "_reagentCount"
// and "_reagentCount_uncond" [{"ref"}...] (Texts, shown when a reagent is sufficient / short),
// "_reagentIcon" [{"ref"}...] (Images), "_reagentName" [{"ref"}...] (Texts, optional), "_craftButton" {"ref"} (Button), "_productDesc" and
// "_productDescDetail" {"ref"} (Texts, optional), "_attrRequireDesc" and "_attrRequire_uncond" {"ref"}
// (Texts shown when the skill suffices / falls short, optional), "_stars" [{"ref"}...] (objects), and
// for the upgrade detail "_coinCnt" {"ref"} (Text). Messages for buttons: "Craft", "UpgradeRecipe".
#pragma once

#include <string_view>
#include <vector>

#include "game/frame/BusListeners.h"
#include "game/frame/BehaviourEx.h"

namespace eng {
class Button;
class Image;
class Text;
}  // namespace eng

namespace cq {

class EventArgs;
struct RecipeInfo;

class UICraftDetail : public BehaviourEx {
public:
    void ReadFields(eng::FieldReader& reader) override;
    void Init(ElementPool* pool) override;
    void Release() override;
    bool AcceptsMessage(std::string_view message) const override;
    void HandleMessage(std::string_view message, std::string_view argument) override;

    virtual void Refresh();

    // Shows `recipe` (Refresh draws it).
    void Open(int recipe);
    void SetRecipe(int recipe) { _recipeId = recipe; }
    int RecipeId() const { return _recipeId; }
    void Craft();
    bool OnCraftItem(const EventArgs& args);

    const eng::Button* CraftButton() const { return _craftButton; }
    const std::vector<eng::Text*>& ReagentCounts() const { return _reagentCount; }
    const std::vector<eng::Text*>& ReagentCountsShort() const { return _reagentCount_uncond; }
    const eng::Text* ProductDesc() const { return _productDesc; }

protected:
    // Stars, name and icon of the product at the player's level: the part both details share. Answers
    // the level, or -1 for a recipe without a record.
    int ShowProduct(const RecipeInfo*& recipe);
    // The two requirement texts, each showing the skill needed; answers whether the skill suffices.
    bool ShowRequirement(const RecipeInfo& recipe);
    // Reagent slot `i`: the item's icon and, where the layout has one, its name.
    void ShowReagent(std::size_t i, int itemId);

    eng::Text* _productionName = nullptr;
    eng::Image* _productionIcon = nullptr;
    std::vector<eng::Text*> _reagentCount;
    std::vector<eng::Text*> _reagentCount_uncond;
    std::vector<eng::Image*> _reagentIcon;
    std::vector<eng::Text*> _reagentName;
    eng::Button* _craftButton = nullptr;
    eng::Text* _productDesc = nullptr;
    eng::Text* _productDescDetail = nullptr;
    eng::Text* _attrRequireDesc = nullptr;
    eng::Text* _attrRequire_uncond = nullptr;
    std::vector<eng::GameObject*> _stars;
    int _recipeId = -1;

private:
    BusListeners _listeners;
};

// The home's variant: instead of crafting, it sells the recipe's next level for coins, showing what the
// step brings, the cost (red while the coins fall short) and, at the last level, the product itself.
class UICraftUpgradeDetail final : public UICraftDetail {
public:
    void ReadFields(eng::FieldReader& reader) override;
    void Init(ElementPool* pool) override;
    void Release() override;
    bool AcceptsMessage(std::string_view message) const override;
    void HandleMessage(std::string_view message, std::string_view argument) override;

    void Refresh() override;

    void UpgradeRecipe();
    bool OnPlayerCoinChanged(const EventArgs& args);

    bool IsEnough() const { return isEnough; }
    const eng::Text* CoinCount() const { return _coinCnt; }

private:
    void ShowAffordability();

    eng::Text* _coinCnt = nullptr;
    bool isEnough = true;
    int _cost = -1;
    BusListeners _coinListener;
};

}  // namespace cq
