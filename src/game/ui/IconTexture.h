// A picture from an archive asset (PNG bytes) for an Image, or none when there is no asset or it is not a
// picture; an unreadable picture is logged once by its path.
#pragma once

#include "engine/archive/AssetArchive.h"
#include "engine/render/Texture.h"

namespace cq {

eng::TexturePtr IconTexture(const eng::AssetPtr& asset);

}  // namespace cq
