/*
 * Ties each type name found in the data to the class built for it, so this has to run before any
 * scene or template using these names is built. The strings are part of the data format and must
 * stay as they are if a class is renamed.
 */
#include "game/ui/PanelComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/ui/ActionDialog.h"
#include "game/ui/UIEventDialog.h"
#include "game/ui/UIList.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPanel.h"
#include "game/ui/UIWidgetsPanel.h"

namespace cq {

void RegisterPanelComponents() {
    eng::ComponentRegistry::Register<UIManager>("UIManager");
    eng::ComponentRegistry::Register<UIPanel>("UIPanel");
    eng::ComponentRegistry::Register<UIList>("UIList");
    eng::ComponentRegistry::Register<UIListElement>("UIListElement");
    // The base dialog is registered beside its derived ones, so a panel without values to fill in
    // can use it directly.
    eng::ComponentRegistry::Register<ActionDialog>("ActionDialog");
    eng::ComponentRegistry::Register<ExplorerDialog>("ExplorerDialog");
    eng::ComponentRegistry::Register<ItemListDialog>("ItemListDialog");
    eng::ComponentRegistry::Register<ValueChangeDialog>("ValueChangeDialog");
    eng::ComponentRegistry::Register<UIEventDialog>("UIEventDialog");
    eng::ComponentRegistry::Register<UIWidgetsPanel>("UIWidgetsPanel");
}

}  // namespace cq
