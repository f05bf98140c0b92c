// Registers the dungeon screen's widgets under the type names that panel and pool templates use.
#pragma once

namespace cq {

void RegisterWidgetComponents();

}  // namespace cq
