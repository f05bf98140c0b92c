// Hero selection ("Heroes"): one item per hero, locked until its artifact set is complete, the chosen
// hero marked, heroes unlocked but not yet looked at carrying a tip; the change button (usable on an
// unlocked hero) makes the selected hero the current one. Looking at a new hero takes it off the stored
// unseen list ("UnLockNewHero"), and the home's hero mark goes when none is left.
//
// UIHeroItem, authored fields: "parent" {"ref"} (UIHeroSelect), "selected", "unlocked", "locked",
// "detail_locked", "detail_unlocked", "warning_tip" {"ref"}, "artifactSet" (key of the set that unlocks
// the hero; empty for the first hero). Message for buttons: "OnClick".
// UIHeroSelect, authored fields: those of UIPanel, "_heroList" [{"ref"}] (UIHeroItem), "_btn" {"ref"}
// (Button), "_name", "_desc" {"ref"} (Text). Message for buttons: "ChangeHero".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/frame/BehaviourEx.h"
#include "game/ui/UIPanel.h"

namespace eng {
class Button;
class GameObject;
class Text;
}  // namespace eng

namespace cq {

class UIHeroSelect;

class UIHeroItem final : public BehaviourEx {
public:
    void ReadFields(eng::FieldReader& reader) override;
    bool AcceptsMessage(std::string_view message) const override;
    void HandleMessage(std::string_view message, std::string_view argument) override;

    void OnClick();
    void SetSelected(bool on);
    void SetLocked(bool locked);
    void ShowTip(bool shown);
    bool IsLocked() const { return _locked; }
    bool TipShown() const;
    // The hero this item stands for: its set's hero, or the first hero.
    int HeroId() const;
    // Id of its artifact set, -1 for the first hero.
    int SetId() const;

    UIHeroSelect* parent = nullptr;
    eng::GameObject* selected = nullptr;
    eng::GameObject* unlocked = nullptr;
    eng::GameObject* locked = nullptr;
    eng::GameObject* detail_locked = nullptr;
    eng::GameObject* detail_unlocked = nullptr;
    eng::GameObject* warning_tip = nullptr;
    std::string artifactSet;

private:
    bool _locked = false;
};

class UIHeroSelect final : public UIPanel {
public:
    void ReadFields(eng::FieldReader& reader) override;
    void Init(ElementPool* pool) override;
    bool AcceptsMessage(std::string_view message) const override;
    void HandleMessage(std::string_view message, std::string_view argument) override;

    void Select(UIHeroItem* item);
    // Takes the item's set off the unseen list, which is stored again; the last one raises
    // HideCallWarning.
    void Seen(UIHeroItem* item);
    // Makes the selected hero the current one and closes.
    void ChangeHero();

    UIHeroItem* Selected() const { return _selected; }
    const std::vector<UIHeroItem*>& Heroes() const { return _heroList; }

private:
    std::vector<UIHeroItem*> _heroList;
    eng::Button* _btn = nullptr;
    eng::Text* _name = nullptr;
    eng::Text* _desc = nullptr;
    UIHeroItem* _selected = nullptr;
    std::vector<int> _unseen;
};

// The ids in a stored unseen list ("|2|5" → 2, 5; empty and unreadable entries skipped), and back.
std::vector<int> ReadUnseenHeroes(const std::string& stored);
std::string WriteUnseenHeroes(const std::vector<int>& ids);

}  // namespace cq
