// Stored preferences: a small map of keys to integers or strings kept in preferences.json in the config
// folder. Every change is written at once, atomically. A file that does not parse is set aside (renamed,
// never deleted) and the defaults are used.
#pragma once

#include <string>

namespace eng {

class Preferences final {
public:
    static bool HasKey(const std::string& key);
    static int GetInt(const std::string& key, int defaultValue = 0);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetInt(const std::string& key, int value);
    static void SetString(const std::string& key, const std::string& value);
    static void DeleteKey(const std::string& key);
    // Writes the current values (every Set already does).
    static void Save();
    // Forgets what was read, so the next access reads the file again (a new config folder in tests).
    static void Reload();
    static std::string FilePath();
};

}  // namespace eng
