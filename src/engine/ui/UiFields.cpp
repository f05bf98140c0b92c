/*
 * Reads authored colours for the interface components and ties each component type to the name it
 * is registered under. ReadColor works on a caller's existing colour, and RegisterUiComponents
 * fills the registry.
 */
#include "engine/ui/UiFields.h"

#include <string>

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ParticleBurst.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace eng {

void ReadColor(FieldReader& reader, std::string_view name, Color& color) {
    std::string text;
    // An absent field returns early, so the caller's colour stays as its default and no error is
    // reported.
    if (!reader.Has(name)) return;
    reader.Field(name, text);
    // Text that does not parse is reported and also leaves the colour unchanged.
    if (auto c = Color::Parse(text)) color = *c;
    else reader.Fail(name, "expected a colour such as \"#1d2433\"");
}

// The names are plain strings, so renaming a class does not change its registered name. A new
// component needs both its header above and an entry here.
void RegisterUiComponents() {
    ComponentRegistry::Register<Animator>("Animator");
    ComponentRegistry::Register<ParticleBurst>("ParticleBurst");
    ComponentRegistry::Register<RectTransform>("RectTransform");
    ComponentRegistry::Register<Image>("Image");
    ComponentRegistry::Register<Text>("Text");
    ComponentRegistry::Register<RawImage>("RawImage");
    ComponentRegistry::Register<CanvasGroup>("CanvasGroup");
    ComponentRegistry::Register<Button>("Button");
    ComponentRegistry::Register<Toggle>("Toggle");
    ComponentRegistry::Register<Slider>("Slider");
    ComponentRegistry::Register<ScrollView>("ScrollView");
    ComponentRegistry::Register<InputField>("InputField");
    ComponentRegistry::Register<VerticalLayoutGroup>("VerticalLayoutGroup");
    ComponentRegistry::Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    ComponentRegistry::Register<GridLayoutGroup>("GridLayoutGroup");
}

}  // namespace eng
