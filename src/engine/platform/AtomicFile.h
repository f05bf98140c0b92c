// Replacing a file so that a crash at any moment leaves either the old or the new content, never a
// truncated file: write a temporary file beside the target, flush it to disk, rename it over the target.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace eng {

class AtomicFile final {
public:
    // Answers false, with the reason in `error`, when the file could not be replaced; the old file is
    // then untouched. `mode` is the new file's permissions (0600 for a file holding a secret).
    static bool Write(const std::string& path, std::string_view bytes, std::string& error, int mode = 0644);
    // Reads a whole file; false when it cannot be opened or read.
    static bool Read(const std::string& path, std::string& bytes);
    // Renames a file aside ("<path>.<tag>-YYYYMMDD-HHMMSS"), never over an existing file; answers the
    // new path, or "" when the rename failed.
    static std::string SetAside(const std::string& path, const std::string& tag);
    // Removes the temporary files that writes of `path` killed before their rename left behind: those of
    // processes that no longer run, and any older than an hour. Every Write does it first; owners of a
    // file call it at start too. Answers how many were removed.
    static int RemoveStale(const std::string& path);
    // Called with the path after every file replaced: where files live in memory first (the browser's
    // storage), this is when they are copied to where they last. Empty by default.
    static void SetOnReplaced(std::function<void(const std::string&)> hook);
};

}  // namespace eng
