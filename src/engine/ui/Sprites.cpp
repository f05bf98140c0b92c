/*
 * Forwards picture lookups by name to one replaceable, process-wide source.
 */
#include "engine/ui/Sprites.h"

#include <utility>

namespace eng {
namespace {

// Built on first use, so it does not depend on the order of static initialisation.
Sprites::Source& TheSource() {
    static Sprites::Source source;
    return source;
}

}  // namespace

void Sprites::SetSource(Source source) { TheSource() = std::move(source); }

bool Sprites::HasSource() { return static_cast<bool>(TheSource()); }

TexturePtr Sprites::Get(const std::string& name) {
    auto& source = TheSource();
    return source && !name.empty() ? source(name) : nullptr;
}

}  // namespace eng
