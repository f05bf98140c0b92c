/*
 * Lets the player look through the heroes and choose an unlocked one. UIHeroItem passes its click
 * to the UIHeroSelect it has as parent, first to Seen if its tip is shown, then to Select. Select
 * moves the mark, sets the button by the item's lock and fills in name and description; ChangeHero
 * then acts on that selection. Locks come from the account's unlocked sets, tips from an unseen
 * list kept in the preferences, and both are read in Init.
 */
#include "game/homeui/UIHeroSelect.h"

#include <algorithm>
#include <charconv>

#include "engine/platform/Preferences.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/DataManager.h"
#include "game/frame/EventNames.h"
#include "game/frame/GameConstant.h"
#include "game/home/PlayerManager.h"
#include "game/homeui/HomeUIParts.h"
#include "game/save/Account.h"
#include "game/ui/PanelFields.h"

namespace cq {

namespace {

const std::string kUnseenKey(GameConstant::UnLockNewHero);

bool SetUnlocked(const std::string& key) {
    const Account4* account = homeui::Account();
    const StringList sets = account ? account->UnlockedArtifactSet() : nullptr;
    // Without an account or a list the set counts as locked.
    return sets && std::find(sets->begin(), sets->end(), StoredString(key)) != sets->end();
}

}  // namespace

std::vector<int> ReadUnseenHeroes(const std::string& stored) {
    std::vector<int> ids;
    std::size_t start = 0;
    // With "|2|5" the pieces are an empty one, 2 and 5; start then becomes 5, past the size of 4,
    // and the loop ends. An empty string gives one empty piece and no ids.
    while (start <= stored.size()) {
        const std::size_t end = std::min(stored.find('|', start), stored.size());
        int id = 0;
        const char* first = stored.data() + start;
        const char* last = stored.data() + end;
        if (first != last) {
            const auto [ptr, ec] = std::from_chars(first, last, id);
            // Requiring ptr == last drops a piece with trailing characters, such as "2x", instead
            // of reading it as 2.
            if (ec == std::errc() && ptr == last) ids.push_back(id);
        }
        start = end + 1;
    }
    return ids;
}

std::string WriteUnseenHeroes(const std::vector<int>& ids) {
    std::string stored;
    // The separator goes before each id, so 2 and 5 become "|2|5"; ReadUnseenHeroes skips the
    // empty piece in front.
    for (int id : ids) stored += "|" + std::to_string(id);
    return stored;
}

// ---- one hero ----

void UIHeroItem::ReadFields(eng::FieldReader& reader) {
    reader.Ref("parent", parent);
    reader.RefObject("selected", selected);
    reader.RefObject("unlocked", unlocked);
    reader.RefObject("locked", locked);
    reader.RefObject("detail_locked", detail_locked);
    reader.RefObject("detail_unlocked", detail_unlocked);
    reader.RefObject("warning_tip", warning_tip);
    reader.Field("artifactSet", artifactSet);
}

bool UIHeroItem::AcceptsMessage(std::string_view message) const { return message == "OnClick"; }

// AcceptsMessage admits one message, so the name is not looked at here.
void UIHeroItem::HandleMessage(std::string_view, std::string_view) { OnClick(); }

void UIHeroItem::OnClick() {
    if (!parent) return;
    if (TipShown()) parent->Seen(this);
    parent->Select(this);
}

void UIHeroItem::SetSelected(bool on) {
    homeui::Show(selected, on);
    // The details depend on the lock as it is now. SetLocked does not touch them, so after a lock
    // change SetSelected has to run again.
    homeui::Show(detail_locked, on && _locked);
    homeui::Show(detail_unlocked, on && !_locked);
}

void UIHeroItem::SetLocked(bool isLocked) {
    _locked = isLocked;
    homeui::Show(locked, isLocked);
    homeui::Show(unlocked, !isLocked);
}

void UIHeroItem::ShowTip(bool shown) { homeui::Show(warning_tip, shown); }

bool UIHeroItem::TipShown() const { return warning_tip && warning_tip->ActiveSelf(); }

int UIHeroItem::SetId() const {
    DataManager* data = homeui::Data();
    return data && !artifactSet.empty() ? data->GetId<ArtifactSetInfo>(artifactSet) : -1;
}

int UIHeroItem::HeroId() const {
    DataManager* data = homeui::Data();
    const int set = SetId();
    // SetId gives -1 when there is no data, so data is not null once set >= 0.
    const ArtifactSetInfo* info = set >= 0 ? data->GetData<ArtifactSetInfo>(set) : nullptr;
    return info ? info->player : 0;
}

// ---- the selection ----

void UIHeroSelect::ReadFields(eng::FieldReader& reader) {
    UIPanel::ReadFields(reader);
    ReadComponentRefs(reader, "_heroList", _heroList);
    reader.Ref("_btn", _btn);
    reader.Ref("_name", _name);
    reader.Ref("_desc", _desc);
}

void UIHeroSelect::Init(ElementPool* pool) {
    UIPanel::Init(pool);
    _selected = nullptr;
    for (UIHeroItem* item : _heroList)
        if (item) {
            item->SetSelected(false);
            item->ShowTip(false);
        }
    _unseen = ReadUnseenHeroes(eng::Preferences::GetString(kUnseenKey));
    // The first item is the default and stays selected if no item with a set matches the current
    // hero below.
    if (!_heroList.empty()) Select(_heroList.front());
    PlayerManager* player = homeui::Player();
    const int current = player ? player->HeroId() : 0;
    for (UIHeroItem* item : _heroList) {
        if (!item) continue;
        const int set = item->SetId();
        // An item without a set is never locked. The lock is set before Select, which reads it for
        // the button and the details.
        item->SetLocked(set >= 0 && !SetUnlocked(item->artifactSet));
        if (set >= 0 && item->HeroId() == current) Select(item);
        // The unseen list holds set ids, not hero ids.
        item->ShowTip(set >= 0 && std::find(_unseen.begin(), _unseen.end(), set) != _unseen.end());
    }
    // The first item was chosen before the locks were known: show its details again as they are.
    if (_selected) Select(_selected);
}

bool UIHeroSelect::AcceptsMessage(std::string_view message) const {
    return message == "ChangeHero" || UIPanel::AcceptsMessage(message);
}

void UIHeroSelect::HandleMessage(std::string_view message, std::string_view argument) {
    if (message == "ChangeHero") ChangeHero();
    else UIPanel::HandleMessage(message, argument);
}

void UIHeroSelect::Select(UIHeroItem* item) {
    if (!item) return;
    if (_selected && _selected != item) _selected->SetSelected(false);
    _selected = item;
    item->SetSelected(true);
    homeui::Show(_btn, true);
    homeui::SetUsable(_btn, !item->IsLocked());
    DataManager* data = homeui::Data();
    const HeroInfo* hero = data ? data->GetData<HeroInfo>(item->HeroId()) : nullptr;
    homeui::SetKeyText(_name, hero ? hero->name : std::string());
    homeui::SetKeyText(_desc, hero ? hero->desc : std::string());
}

void UIHeroSelect::Seen(UIHeroItem* item) {
    const int set = item->SetId();
    // Each occurrence of the id is removed, so a duplicate in the stored list cannot keep the
    // warning alive.
    _unseen.erase(std::remove(_unseen.begin(), _unseen.end(), set), _unseen.end());
    eng::Preferences::SetString(kUnseenKey, WriteUnseenHeroes(_unseen));
    if (_unseen.empty()) homeui::Raise(EventNames::HideCallWarning, EventArgs());
    item->ShowTip(false);
}

void UIHeroSelect::ChangeHero() {
    if (!_selected || _selected->IsLocked()) return;
    // The panel closes only when the command returns an empty result; otherwise it stays open with
    // the selection unchanged.
    if (homeui::Issue(cmd::ChooseHero{_selected->HeroId()}).empty()) Close();
}

}  // namespace cq
