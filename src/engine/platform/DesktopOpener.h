// Hands a file, a folder or a web or mail link to the desktop's opener (xdg-open), started directly with
// its argument list and never through a shell, so nothing in the name can change what runs.
#pragma once

#include <string>

namespace eng {

class DesktopOpener final {
public:
    // Starts the opener on an absolute path and does not wait for it; false with the reason when it
    // cannot be started or the path is not absolute.
    static bool Open(const std::string& absolutePath, std::string& error);
    // Starts the opener on an "https:", "http:" or "mailto:" link (a link of another kind, or one holding
    // a blank or a control character, is refused with the reason).
    static bool OpenLink(const std::string& link, std::string& error);
};

}  // namespace eng
