/*
 * Ties four component classes to their type names in the engine's registry; a lookup has to use
 * exactly the string given here, whatever the class itself is called.
 */
#include "game/systemui/SystemUIComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/systemui/UIAutoScrollRect.h"
#include "game/systemui/UIDebug.h"
#include "game/systemui/UILoadingController.h"
#include "game/systemui/UISettings.h"

namespace cq {

void RegisterSystemUIComponents() {
    eng::ComponentRegistry::Register<UILoadingController>("UILoadingController");
    eng::ComponentRegistry::Register<UISettings>("UISettings");
    eng::ComponentRegistry::Register<UIAutoScrollRect>("UIAutoScrollRect");
    eng::ComponentRegistry::Register<UIDebug>("UIDebug");
}

}  // namespace cq
