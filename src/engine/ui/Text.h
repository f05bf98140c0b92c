// Rich text set in its object's rectangle.
#pragma once

#include <string>

#include "engine/render/TextStyle.h"
#include "engine/scene/Component.h"

namespace eng {

class Text final : public Component {
public:
    std::string text;
    TextStyle style;

    void ReadFields(FieldReader& reader) override;

protected:
    void Draw(Canvas& canvas) override;
};

}  // namespace eng
