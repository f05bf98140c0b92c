// Puts a localized text into a panel's label. A label that carries a UGUIL10nComp keeps the key and its
// values, so it follows a later change of language; a bare label gets the text of the moment.
#pragma once

#include <string>

#include "engine/core/Format.h"

namespace eng {
class Text;
}

namespace cq {

void SetLocalizedText(eng::Text* label, const std::string& key, const eng::FormatArgs& args = {});
// The text of `key` in the current language.
std::string Localize(const std::string& key);

}  // namespace cq
