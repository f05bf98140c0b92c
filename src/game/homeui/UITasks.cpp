/*
 * Fills the task board and keeps its countdown current. Init links the elements to the board,
 * draws everything and subscribes to the renewal event, whose handler runs the same Refresh;
 * LocalUpdate rewrites only the time text. Entry i of the account's task list belongs to element
 * i.
 */
#include "game/homeui/UITasks.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/frame/EventNames.h"
#include "game/frame/GameManager.h"
#include "game/home/TasksManager.h"
#include "game/homeui/HomeUIParts.h"
#include "game/homeui/UITaskElement.h"
#include "game/save/Account.h"
#include "game/ui/PanelFields.h"

namespace cq {

namespace {

constexpr int kPriority = 200;

TasksManager* Tasks() {
    GameManager* game = GameManager::Instance();
    return game ? game->TasksManager() : nullptr;
}

}  // namespace

void UITasks::ReadFields(eng::FieldReader& reader) {
    UIPanel::ReadFields(reader);
    ReadComponentRefs(reader, "shards", shards);
    ReadComponentRefs(reader, "taskElement", taskElement);
    reader.Ref("refreTime", refreTime);
}

void UITasks::Init(ElementPool* pool) {
    UIPanel::Init(pool);
    for (UITaskElement* element : taskElement)
        if (element) element->SetBoard(this);
    Refresh();
    // Subscribes only once, even if Init runs again before Release has cleared the list.
    if (_listeners.Empty()) _listeners.Add(EventNames::RefreshAllTasks, EventHandler::Bind<&UITasks::OnRefreshAllTasks>(this), kPriority);
}

void UITasks::Release() {
    _listeners.Clear();
    UIPanel::Release();
}

void UITasks::LocalUpdate(float deltaTime) {
    UIPanel::LocalUpdate(deltaTime);
    if (TasksManager* tasks = Tasks()) homeui::SetText(refreTime, tasks->RefreshTime());
}

void UITasks::Refresh() {
    // Shard keys count from 1 while the texts count from 0, so shards[0] shows the amount of
    // "shard1".
    for (std::size_t i = 0; i < shards.size(); ++i)
        homeui::SetText(shards[i], std::to_string(homeui::ShardCount("shard" + std::to_string(i + 1))));
    const Account4* account = homeui::Account();
    const auto& list = account ? account->TaskList() : nullptr;
    for (std::size_t i = 0; i < taskElement.size(); ++i) {
        if (!taskElement[i]) continue;
        // A slot without an entry is hidden: two tasks on three elements switch element 2 off. The
        // element's own Refresh switches it on again.
        const bool present = list && i < list->size() && (*list)[i];
        if (present) taskElement[i]->Refresh(*(*list)[i]);
        else taskElement[i]->Object()->SetActive(false);
    }
}

bool UITasks::OnRefreshAllTasks(const EventArgs&) {
    Refresh();
    return false;
}

}  // namespace cq
