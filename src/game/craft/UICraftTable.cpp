/*
 * Switches between the crafting lists, one tab for each skill. Start opens tab 0 and a tab
 * button's message carries the index of another; both end in OpenTab, which shows one list, sets
 * the tab animators and has the list fill itself. The tab index doubles as the PlayerSkill value,
 * so the authored lists must follow the enum's order.
 */
#include "game/craft/UICraftTable.h"

#include <charconv>

#include "engine/scene/FieldReader.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Animator.h"
#include "game/craft/UICraftList.h"
#include "game/ui/PanelFields.h"

namespace cq {

namespace {

constexpr int kTabs = static_cast<int>(PlayerSkill::Count);

}  // namespace

void UICraftTable::ReadFields(eng::FieldReader& reader) {
    UIPanel::ReadFields(reader);
    ReadComponentRefs(reader, "craftLists", craftLists);
    ReadComponentRefs(reader, "tabAnimators", tabAnimators);
    reader.Field("allRecipes", allRecipes);
    if (static_cast<int>(craftLists.size()) != kTabs) reader.Fail("craftLists", "expected one list per crafting skill (3)");
    if (tabAnimators.size() != craftLists.size()) reader.Fail("tabAnimators", "expected one animator per list");
}

bool UICraftTable::AcceptsMessage(std::string_view message) const {
    return message == "OnClickTab" || UIPanel::AcceptsMessage(message);
}

void UICraftTable::HandleMessage(std::string_view message, std::string_view argument) {
    if (message != "OnClickTab") return UIPanel::HandleMessage(message, argument);
    // Text that is no number leaves the index at -1, which OpenTab refuses.
    int index = -1;
    std::from_chars(argument.data(), argument.data() + argument.size(), index);
    OnClickTab(index);
}

void UICraftTable::Start() { OpenTab(0); }

void UICraftTable::OnClickTab(int index) { OpenTab(index); }

void UICraftTable::OpenTab(int index) {
    // The current tab starts at -1, so the first OpenTab(0) gets through, while pressing the open
    // tab again does nothing.
    if (index == _currentList || index < 0 || index >= static_cast<int>(craftLists.size())) return;
    _currentList = index;
    for (int k = 0; k < static_cast<int>(craftLists.size()); ++k) {
        if (craftLists[k]) craftLists[k]->Object()->SetActive(k == index);
        if (k < static_cast<int>(tabAnimators.size()) && tabAnimators[k]) tabAnimators[k]->SetBool("active", k == index);
    }
    if (UICraftList* list = craftLists[static_cast<std::size_t>(index)]) list->Open(static_cast<PlayerSkill>(index), allRecipes);
}

}  // namespace cq
