// Text from outside (a file, a server) made safe to put into a one-line message: control characters
// would end the line, forge a log line or drive the terminal, so they are shown as escapes instead.
#pragma once

#include <string>
#include <string_view>

namespace eng {

// C0 controls and DEL as \n, \r, \t or \xNN; the C1 controls (U+0080..U+009F) as \u00NN. Everything else,
// including other UTF-8, is kept as it is.
std::string Printable(std::string_view text);

}  // namespace eng
