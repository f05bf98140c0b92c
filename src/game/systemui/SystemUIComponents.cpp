#include "game/systemui/SystemUIComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/systemui/UIAutoScrollRect.h"
#include "game/systemui/UIDebug.h"
#include "game/systemui/UILoadingController.h"
#include "game/systemui/UISettings.h"

namespace cq {

namespace {

template <typename T>
void Add(const char* name) {
    if (!eng::ComponentRegistry::Has(name)) eng::ComponentRegistry::Register<T>(name);
}

}  // namespace

void RegisterSystemUIComponents() {
    Add<UILoadingController>("UILoadingController");
    Add<UISettings>("UISettings");
    Add<UIAutoScrollRect>("UIAutoScrollRect");
    Add<UIDebug>("UIDebug");
}

}  // namespace cq
