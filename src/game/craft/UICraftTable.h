// The crafting table: one tab per crafting skill, each with its recipe grid and detail. In a run it
// lists what the run's skills allow; the home's upgrade table of the same build lists every recipe.
//
// Authored fields: those of UIPanel, "craftLists" [{"ref"}...] (three UICraftList, tab index = skill),
// "tabAnimators" [{"ref"}...] (one Animator per tab, with the bool "active"), "allRecipes" (bool).
// Message for the tab buttons: "OnClickTab" (the tab index as argument).
#pragma once

#include <string_view>
#include <vector>

#include "game/ui/UIPanel.h"

namespace eng {
class Animator;
}

namespace cq {

class UICraftList;

class UICraftTable final : public UIPanel {
public:
    void ReadFields(eng::FieldReader& reader) override;
    bool AcceptsMessage(std::string_view message) const override;
    void HandleMessage(std::string_view message, std::string_view argument) override;

    void OnClickTab(int index);
    int CurrentTab() const { return _currentList; }
    const std::vector<UICraftList*>& CraftLists() const { return craftLists; }

protected:
    // After every object of the panel is awake, so the lists have set themselves up.
    void Start() override;

private:
    void OpenTab(int index);

    std::vector<UICraftList*> craftLists;
    std::vector<eng::Animator*> tabAnimators;
    bool allRecipes = false;
    int _currentList = -1;
};

}  // namespace cq
