#include "engine/ui/RectTransform.h"

#include "engine/scene/FieldReader.h"
#include "engine/scene/GameObject.h"

namespace eng {

void RectTransform::ReadFields(FieldReader& reader) {
    reader.Field("anchorMin", anchorMin);
    reader.Field("anchorMax", anchorMax);
    reader.Field("offsetMin", offsetMin);
    reader.Field("offsetMax", offsetMax);
}

Rect RectTransform::ScreenRect(Vec2 screen) const {
    Rect parent = RectOf(Object()->Parent(), screen);
    float l = parent.x + parent.w * anchorMin.x + offsetMin.x;
    float t = parent.y + parent.h * anchorMin.y + offsetMin.y;
    float r = parent.x + parent.w * anchorMax.x + offsetMax.x;
    float b = parent.y + parent.h * anchorMax.y + offsetMax.y;
    return {l, t, r - l, b - t};
}

Rect RectTransform::RectOf(const GameObject* object, Vec2 screen) {
    for (const GameObject* o = object; o; o = o->Parent())
        if (auto* rt = o->GetComponent<RectTransform>()) return rt->ScreenRect(screen);
    return {0, 0, screen.x, screen.y};
}

}  // namespace eng
