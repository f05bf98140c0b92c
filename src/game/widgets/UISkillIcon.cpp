/*
 * Looks up a skill's sprite under a "skill:" key and clears it when the list element is freed,
 * before the base class does its own freeing.
 */
#include "game/widgets/UISkillIcon.h"

#include "engine/scene/FieldReader.h"
#include "engine/ui/Image.h"
#include "game/widgets/IconSprites.h"

namespace cq {

void UISkillIcon::ReadFields(eng::FieldReader& reader) { reader.Ref("image", image); }

void UISkillIcon::OnFree() {
    if (image) image->sprite = nullptr;
    UIListElement::OnFree();
}

void UISkillIcon::SetSkillIcon(const std::string& path) {
    if (image) image->sprite = IconSprite("skill:" + path);
}

}  // namespace cq
