// The icon part of the content check: every icon key a table names (an item's "icon", a card's model,
// an artifact's texture, a buff's type, ...) must be mapped by authoring/icons.json, from which the
// build draws the pictures; a key it lacks would show as an empty frame.
#pragma once

#include <filesystem>

#include "game/data/ContentReport.h"

namespace cqapp {

void CheckIcons(const std::filesystem::path& content, cq::ContentReport& report);

}  // namespace cqapp
