// Where the game keeps its files: XDG data (the save file), config (preferences), state (the analytics
// events file), cache (archives, the log file) and the folder of shipped read-only assets. Each can be
// moved by an environment variable (CRAGMOOR_DATA_DIR, CRAGMOOR_CONFIG_DIR, CRAGMOOR_STATE_DIR,
// CRAGMOOR_CACHE_DIR, CRAGMOOR_ASSETS_DIR) so that tests never touch a real home.
#pragma once

#include <string>

namespace eng {

class Folders final {
public:
    // Persistent data, created on first use.
    static std::string Data();
    static std::string Config();
    // What the game records about itself and may lose without harm.
    static std::string State();
    // Temporary cache; may be emptied between runs.
    static std::string Cache();
    // Read-only assets shipped with the program (the packed archives).
    static std::string Assets();
    // The folder of the running executable.
    static std::string Executable();

    // Overrides for tools and tests; an empty string restores the default.
    static void SetData(std::string path);
    static void SetConfig(std::string path);
    static void SetState(std::string path);
    static void SetCache(std::string path);
    static void SetAssets(std::string path);
};

}  // namespace eng
