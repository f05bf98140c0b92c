// Icon pictures from the archives by name, decoded once and kept: "item:KEY" (an item's or equipment's
// icon), "buff:TYPE", "skill:KEY", "event:KEY", "picture:KEY" (a picture the build composed). Installed
// as the interface's sprite source, so authored "sprite" names and the notices' sprites reach the same
// pictures.
#pragma once

#include <string>

#include "engine/render/Texture.h"

namespace cq {

// None for an unknown kind or key (the archive layer logs a missing asset).
eng::TexturePtr IconSprite(const std::string& name);
// The icon of the item with this id, or none.
eng::TexturePtr ItemIconSprite(int itemId);
// Makes IconSprite the source of eng::Sprites.
void InstallIconSprites();

}  // namespace cq
