// Field readers shared by the interface components.
#pragma once

#include <string_view>

#include "engine/render/Color.h"
#include "engine/scene/FieldReader.h"

namespace eng {

// A colour written as "#rrggbb", "#rrggbbaa" or a colour name.
void ReadColor(FieldReader& reader, std::string_view name, Color& color);

// Registers the interface components under their type names.
void RegisterUiComponents();

}  // namespace eng
