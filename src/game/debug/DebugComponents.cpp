/*
 * Puts the panel types into the component registry under their names; the Has checks let the call
 * be repeated without registering twice.
 */
#include "game/debug/DebugComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/debug/UICheat.h"
#include "game/debug/UICheatVideoAd.h"

namespace cq {

void RegisterDebugComponents() {
    if (!eng::ComponentRegistry::Has("UICheat")) eng::ComponentRegistry::Register<UICheat>("UICheat");
    if (!eng::ComponentRegistry::Has("UICheatVideoAd")) eng::ComponentRegistry::Register<UICheatVideoAd>("UICheatVideoAd");
}

}  // namespace cq
