/*
 * Turns requests for a home panel into displayed panels, and registers the component classes the
 * home and title screens use. A request with a room goes one way: HomePanels displays the panel by
 * name, looks for the target component on the returned object, and hands it the floor and cell. A
 * missing manager, panel or component ends that path quietly. RegisterHomeUIComponents sets up
 * both halves in one call.
 */
#include "game/homeui/HomeUIComponents.h"

#include <memory>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "game/home/HomeScreens.h"
#include "game/homeui/TitleSceneController.h"
#include "game/homeui/UIArtifactItem.h"
#include "game/homeui/UIArtifactList.h"
#include "game/homeui/UIArtifactSet.h"
#include "game/homeui/UIBanner.h"
#include "game/homeui/UIHeroSelect.h"
#include "game/homeui/UIHomeController.h"
#include "game/homeui/UIPlayerInfo.h"
#include "game/homeui/UISelectLevel.h"
#include "game/homeui/UISpeedup.h"
#include "game/homeui/UITaskElement.h"
#include "game/homeui/UITasks.h"
#include "game/homeui/UITasksResult.h"
#include "game/ui/UIManager.h"

namespace cq {

namespace {

// The panels the home's rooms, floors and buttons open.
class HomePanels final : public HomeScreens {
public:
    void OpenDisplayUI(const std::string& uiName) override { Display(uiName); }

    // The list may sit below the panel's root, so the children are searched too. The panel is
    // displayed first because the list is reached through the object that Display returns.
    void OpenArtifactList(int floor, int cell) override {
        eng::GameObject* panel = Display("select_artifact");
        if (auto* list = panel ? panel->GetComponentInChildren<UIArtifactList>() : nullptr) list->FillForRoom(floor, cell);
    }

    void OpenSpeedupDialog(int cost, int floor, int cell) override {
        eng::GameObject* panel = Display("dialog_speedup");
        auto* dialog = panel ? panel->GetComponent<UISpeedup>() : nullptr;
        if (!dialog) return;
        // A negative cell picks the overload that takes only the floor. Cell 0 is a real room, so
        // it must take the first branch.
        if (cell >= 0) dialog->SetSpeedupMode(cost, floor, cell);
        else dialog->SetSpeedupMode(cost, floor);
    }

private:
    // Null covers both a missing UIManager and a DisplayUI that returned nothing, so callers need
    // one check.
    static eng::GameObject* Display(const std::string& name) {
        UIManager* ui = UIManager::Instance();
        return ui ? ui->DisplayUI(name) : nullptr;
    }
};

}  // namespace

void RegisterHomeUIComponents() {
    eng::ComponentRegistry::Register<TitleSceneController>("TitleSceneController");
    eng::ComponentRegistry::Register<UIHomeController>("UIHomeController");
    eng::ComponentRegistry::Register<UIBanner>("UIBanner");
    eng::ComponentRegistry::Register<UIPlayerInfo>("UIPlayerInfo");
    eng::ComponentRegistry::Register<UIArtifactSet>("UIArtifactSet");
    eng::ComponentRegistry::Register<UIArtifactItem>("UIArtifactItem");
    eng::ComponentRegistry::Register<UIArtifactList>("UIArtifactList");
    eng::ComponentRegistry::Register<UIArtifactElement>("UIArtifactElement");
    eng::ComponentRegistry::Register<UIHeroSelect>("UIHeroSelect");
    eng::ComponentRegistry::Register<UIHeroItem>("UIHeroItem");
    eng::ComponentRegistry::Register<UISpeedup>("UISpeedup");
    eng::ComponentRegistry::Register<UISelectLevel>("UISelectLevel");
    eng::ComponentRegistry::Register<UITasks>("UITasks");
    eng::ComponentRegistry::Register<UITaskElement>("UITaskElement");
    eng::ComponentRegistry::Register<UITasksResult>("UITasksResult");
    // HomeScreens receives ownership. HomePanels holds no state and asks for the UIManager on each
    // request, so it can be installed before that manager exists.
    HomeScreens::Install(std::make_unique<HomePanels>());
}

}  // namespace cq
