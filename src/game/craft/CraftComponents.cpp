/*
 * Ties each crafting component class to the string that panel data names it by, so a name changed
 * here must change in that data too, or its panels no longer find the component.
 */
#include "game/craft/CraftComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/craft/UICraftDetail.h"
#include "game/craft/UICraftItem.h"
#include "game/craft/UICraftList.h"
#include "game/craft/UICraftTable.h"

namespace cq {

void RegisterCraftComponents() {
    eng::ComponentRegistry::Register<UICraftTable>("UICraftTable");
    eng::ComponentRegistry::Register<UICraftList>("UICraftList");
    eng::ComponentRegistry::Register<UICraftItem>("UICraftItem");
    eng::ComponentRegistry::Register<UICraftUpgradeItem>("UICraftUpgradeItem");
    eng::ComponentRegistry::Register<UICraftDetail>("UICraftDetail");
    eng::ComponentRegistry::Register<UICraftUpgradeDetail>("UICraftUpgradeDetail");
}

}  // namespace cq
