// A recipe's tile in a crafting grid: the product it makes at the player's level, a star per level
// bought, and how near it is to being made: black while the player's skill is too low, grey while the
// run's pack lacks a reagent, white when it can be crafted. A tap shows the recipe's detail.
//
// Authored fields: "product" {"ref"} (an Image), "stars" [{"ref"}...] (one object per level above the
// first). Message for the tile's button: "OnClick".
#pragma once

#include <string_view>
#include <vector>

#include "game/frame/BusListeners.h"
#include "game/ui/UIList.h"

namespace eng {
class Image;
}

namespace cq {

class EventArgs;
class UICraftList;
struct RecipeInfo;

class UICraftItem : public UIListElement {
public:
    void ReadFields(eng::FieldReader& reader) override;
    bool AcceptsMessage(std::string_view message) const override;
    void HandleMessage(std::string_view message, std::string_view argument) override;
    void OnFree() override;

    virtual void CheckAvilable();

    void SetRecipeInfo(int recipeId, UICraftList* parent);
    void OnClick();

    int RecipeId() const { return _recipe; }
    UICraftList* Parent() const { return _parent; }
    const eng::Image* Product() const { return product; }
    const std::vector<eng::GameObject*>& Stars() const { return stars; }

protected:
    // The recipe's record, or none for a free tile.
    const RecipeInfo* Recipe() const;
    void Tint(bool locked, bool lacking);

    eng::Image* product = nullptr;
    std::vector<eng::GameObject*> stars;

private:
    UICraftList* _parent = nullptr;
    int _recipe = -1;
};

// The upgrade table's tile: it follows the level bought and the skills that artifacts change, and is
// black only for a skill too low (reagents do not matter at home).
class UICraftUpgradeItem final : public UICraftItem {
public:
    void Init(ElementPool* pool) override;
    void Release() override;

    void CheckAvilable() override;

    bool UpdateLevel(const EventArgs& args);
    bool OnEquipArtifact(const EventArgs& args);

private:
    BusListeners _listeners;
};

}  // namespace cq
