#include "engine/ui/Image.h"

#include "engine/render/Canvas.h"
#include "engine/scene/FieldReader.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFields.h"

namespace eng {

void Image::ReadFields(FieldReader& reader) {
    ReadColor(reader, "color", color);
    reader.Field("radius", radius);
}

void Image::Draw(Canvas& canvas) {
    Rect r = RectTransform::RectOf(Object(), canvas.Size());
    if (sprite) canvas.DrawSprite(*sprite, r, color);
    else if (radius > 0) canvas.FillRoundedRect(r, radius, color);
    else canvas.FillRect(r, color);
}

}  // namespace eng
