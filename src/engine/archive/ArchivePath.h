// The one check that every archive name and every entry path passes before it touches a folder: a
// relative path of plain components, so that nothing read from an index, an extra-information text or
// an archive can reach outside the cache or content folder.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace eng {

// True for "a", "a/b.png", "ui_items"; false for "", "/a", "a/../b", "..", "./a", "a//b", "a/", "a\\b",
// "C:x" and anything holding a control character.
bool IsSafeRelativePath(std::string_view path);

// The file:// address of a local path, with every byte outside letters, digits, "-._~/" percent-encoded,
// so that folders holding spaces, '#', '%' or non-ASCII names are reached as written.
std::string FileAddress(std::string_view path);
// The local path a file:// address names (percent-decoding undone); nullopt for other addresses and for
// addresses that do not decode.
std::optional<std::string> LocalPathOf(std::string_view address);
// Whether `name` in local `folder` is, or passes through, a symbolic link that ends outside the folder.
// A name that does not exist leads nowhere: false.
bool LeadsOutside(const std::string& folder, const std::string& name);

}  // namespace eng
