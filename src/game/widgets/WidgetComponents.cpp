/*
 * Ties widget classes to string names in the engine's component registry, so that templates can
 * ask for a component by name.
 */
#include "game/widgets/WidgetComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/widgets/UIBuffDisplay.h"
#include "game/widgets/UIInfoEffectList.h"
#include "game/widgets/UIInventorySlot.h"
#include "game/widgets/UINumberChart.h"
#include "game/widgets/UIPlayerEffect.h"
#include "game/widgets/UISkillIcon.h"
#include "game/widgets/UISliderAnimation.h"
#include "game/widgets/UITextTypeWriter.h"
#include "game/widgets/UIWidgetsReview.h"

namespace cq {

// The strings are the link to the templates: a class can be renamed without touching them, but a
// changed string no longer matches templates written with the old one.
void RegisterWidgetComponents() {
    eng::ComponentRegistry::Register<UISliderAnimation>("UISliderAnimation");
    eng::ComponentRegistry::Register<UINumberChart>("UINumberChart");
    // Registered apart from its chart, because the pop-up is a component of its own that
    // UINumberChart takes from the "numberChange" pool.
    eng::ComponentRegistry::Register<UINumberChangeEffect>("UINumberChangeEffect");
    eng::ComponentRegistry::Register<UIInfoEffectList>("UIInfoEffectList");
    eng::ComponentRegistry::Register<UIInfoEffect>("UIInfoEffect");
    eng::ComponentRegistry::Register<UIInventorySlot>("UIInventorySlot");
    eng::ComponentRegistry::Register<UIInventoryItemAnim>("UIInventoryItemAnim");
    eng::ComponentRegistry::Register<UIBuffDisplay>("UIBuffDisplay");
    eng::ComponentRegistry::Register<UIPlayerEffect>("UIPlayerEffect");
    eng::ComponentRegistry::Register<UITextTypeWriter>("UITextTypeWriter");
    eng::ComponentRegistry::Register<UISkillIcon>("UISkillIcon");
    eng::ComponentRegistry::Register<UIWidgetsReview>("UIWidgetsReview");
}

}  // namespace cq
