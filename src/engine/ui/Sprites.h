// Pictures by name for authored interface fields ("sprite": "coin"). The game installs a source that
// looks names up in its archives; the engine only asks.
#pragma once

#include <functional>
#include <string>

#include "engine/render/Texture.h"

namespace eng {

class Sprites final {
public:
    using Source = std::function<TexturePtr(const std::string& name)>;
    // Replaces the source (an empty one removes it). The source logs unknown names itself, once each.
    static void SetSource(Source source);
    static bool HasSource();
    // The picture called `name`, or null when there is no source or the source does not know it.
    static TexturePtr Get(const std::string& name);
};

}  // namespace eng
