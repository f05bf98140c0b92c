// One skill's icon in a list of skills (the hero's or a monster's); freeing the element empties the
// picture, so a recycled element never shows the skill it showed before.
//
// Authored fields: "image" {"ref"} (the Image).
#pragma once

#include <string>

#include "game/ui/UIList.h"

namespace eng {
class Image;
}

namespace cq {

class UISkillIcon final : public UIListElement {
public:
    eng::Image* image = nullptr;

    void ReadFields(eng::FieldReader& reader) override;
    void OnFree() override;

    // The icon of the skills archive at `path` (the key of the skill's "icon").
    void SetSkillIcon(const std::string& path);
};

}  // namespace cq
