#include "engine/ui/Text.h"

#include "engine/render/Canvas.h"
#include "engine/scene/FieldReader.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFields.h"

namespace eng {

void Text::ReadFields(FieldReader& reader) {
    reader.Field("text", text);
    reader.Field("fontSize", style.size);
    ReadColor(reader, "color", style.color);
    reader.Field("wrap", style.wrap);
    reader.Field("lineSpacing", style.lineSpacing);
    std::string align, valign;
    reader.Field("alignment", align);
    reader.Field("verticalAlignment", valign);
    if (align == "center") style.align = HAlign::Center;
    else if (align == "right") style.align = HAlign::Right;
    else if (!align.empty() && align != "left") reader.Fail("alignment", "expected left, center or right");
    if (valign == "middle") style.valign = VAlign::Middle;
    else if (valign == "bottom") style.valign = VAlign::Bottom;
    else if (!valign.empty() && valign != "top") reader.Fail("verticalAlignment", "expected top, middle or bottom");
}

void Text::Draw(Canvas& canvas) {
    Rect box = RectTransform::RectOf(Object(), canvas.Size());
    auto* rt = Object()->GetComponent<RectTransform>();
    TextStyle scaled = style;
    scaled.size = style.size * (rt ? rt->PixelScale(canvas.Size()) : UiScale(canvas.Size()));
    canvas.DrawText(text, box, scaled);
}

}  // namespace eng
