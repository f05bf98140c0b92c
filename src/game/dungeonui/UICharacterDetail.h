// The hero detail panel: the hero's portrait, name and description, the run's attributes and skills, and
// one line for each level buff and battle buff the hero now carries; the panel grows by a line's height
// for each.
//
// Authored fields: those of UIPanel, "_title" and "_desc" (Text, each with a UGUIL10nComp),
// "_lineHeight", "_levelBuffs" and "_battleBuffs" (objects named after buff types), "_box" (the
// RectTransform that grows; the panel's own when absent), "_portraits" (one object per hero id, the
// hero's shown), "_figures" (7 Texts: the four attributes, then the three skills of the run) and
// "_noBuffs" (the line shown, in the place of one buff line, while nothing is upon the hero).
#pragma once

#include <vector>

#include "game/ui/UIPanel.h"

namespace eng {
class GameObject;
class RectTransform;
class Text;
}  // namespace eng

namespace cq {

class UICharacterDetail final : public UIPanel {
public:
    void ReadFields(eng::FieldReader& reader) override;
    void Init(ElementPool* pool) override;

    int Lines() const { return _lines; }

private:
    eng::Text* _title = nullptr;
    eng::Text* _desc = nullptr;
    float _lineHeight = 0;
    std::vector<eng::GameObject*> _levelBuffs;
    std::vector<eng::GameObject*> _battleBuffs;
    eng::RectTransform* _box = nullptr;
    std::vector<eng::GameObject*> _portraits;
    std::vector<eng::Text*> _figures;
    eng::GameObject* _noBuffs = nullptr;
    float _baseHeight = -1;
    int _lines = 0;
};

}  // namespace cq
