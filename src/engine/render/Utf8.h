// UTF-8 to code points and back, for text layout. Malformed bytes read as U+FFFD so that a bad
// string shows a replacement box instead of cutting the text short.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace eng {

std::vector<char32_t> DecodeUtf8(std::string_view text);
void AppendUtf8(std::string& out, char32_t cp);

}  // namespace eng
