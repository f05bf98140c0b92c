/*
 * Registers UGUIL10nComp with the engine under the type name that scene files use.
 */
#include "game/localization/LocalizationComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/localization/UGUIL10nComp.h"

namespace cq {

void RegisterLocalizationComponents() { eng::ComponentRegistry::Register<UGUIL10nComp>("UGUIL10nComp"); }

}  // namespace cq
