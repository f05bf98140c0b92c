#include "game/services/ServicesComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/services/AnalyticeManager.h"

namespace cq {

void RegisterServicesComponents() {
    if (!eng::ComponentRegistry::Has("AnalyticeManager"))
        eng::ComponentRegistry::Register<AnalyticeManager>("AnalyticeManager");
}

}  // namespace cq
