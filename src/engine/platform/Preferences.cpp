/*
 * Keeps the preferences as one JSON object in memory, read from disk at the first access and
 * written back whole after each change. Every reader and writer goes through Values, which does
 * the loading, so no separate start call is needed. Reload drops the object, and the next access
 * reads from wherever the config folder then is.
 */
#include "engine/platform/Preferences.h"

#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/core/Console.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Folders.h"

namespace eng {
namespace {

bool g_loaded = false;
nlohmann::json g_values = nlohmann::json::object();

nlohmann::json& Values() {
    if (g_loaded) return g_values;
    // Set before the file is read, so a missing or rejected file is not tried again at each
    // access.
    g_loaded = true;
    g_values = nlohmann::json::object();
    std::string path = Preferences::FilePath();
    std::string text;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec) || !AtomicFile::Read(path, text)) return g_values;
    // With exceptions turned off, a syntax error gives a discarded value, which the next line
    // tests.
    auto data = nlohmann::json::parse(text, nullptr, false);
    bool sound = !data.is_discarded() && data.is_object();
    if (sound) {
        // One value of another kind rejects the whole file: {"a": 1, "b": 1.5} is set aside, "a"
        // included.
        for (auto& [k, v] : data.items()) sound = sound && (v.is_number_integer() || v.is_string());
    }
    if (!sound) {
        // Moved away before any change can be saved, since Save would otherwise replace the
        // player's file with the near-empty defaults.
        std::string aside = AtomicFile::SetAside(path, "unreadable");
        Console::Write(LogType::Warning, path + ": the preferences file cannot be read; it was moved to " +
                                             (aside.empty() ? std::string("nowhere (rename failed)") : aside) +
                                             " and the defaults are used");
        return g_values;
    }
    g_values = std::move(data);
    return g_values;
}

}  // namespace

std::string Preferences::FilePath() { return Folders::Config() + "/preferences.json"; }

bool Preferences::HasKey(const std::string& key) { return Values().contains(key); }

int Preferences::GetInt(const std::string& key, int defaultValue) {
    auto& v = Values();
    auto it = v.find(key);
    // A key holding a string counts as absent here; nothing is converted.
    if (it == v.end() || !it->is_number_integer()) return defaultValue;
    return it->get<int>();
}

std::string Preferences::GetString(const std::string& key, const std::string& defaultValue) {
    auto& v = Values();
    auto it = v.find(key);
    if (it == v.end() || !it->is_string()) return defaultValue;
    return it->get<std::string>();
}

void Preferences::SetInt(const std::string& key, int value) {
    Values()[key] = value;
    Save();
}

void Preferences::SetString(const std::string& key, const std::string& value) {
    Values()[key] = value;
    Save();
}

void Preferences::DeleteKey(const std::string& key) {
    Values().erase(key);
    Save();
}

void Preferences::Save() {
    std::string error;
    // A failed write is only logged: the new value stays in memory and goes out with the next save
    // that succeeds.
    if (!AtomicFile::Write(FilePath(), Values().dump(2) + "\n", error))
        Console::Write(LogType::Error, "preferences not saved: " + error);
}

void Preferences::Reload() {
    g_loaded = false;
    g_values = nlohmann::json::object();
}

}  // namespace eng
