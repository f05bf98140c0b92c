/*
 * Decides which document names are accepted: 1 to 128 letters, digits, dots, underscores or
 * hyphens, without a leading dot.
 */
#include "game/save/CloudStore.h"

#include <cctype>

namespace cq {

bool CloudStore::ValidName(const std::string& name) {
    if (name.empty() || name.size() > 128 || name[0] == '.') return false;
    for (unsigned char c : name)
        if (!std::isalnum(c) && c != '.' && c != '_' && c != '-') return false;
    return true;
}

}  // namespace cq
