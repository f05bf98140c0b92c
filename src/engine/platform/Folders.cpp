/*
 * Works out where each kind of file lives, afresh on every call, so an override or a changed
 * environment variable takes effect at the next question. The four writable folders share one
 * chain of choices and are created as they are asked for; the assets folder has a shorter chain
 * and is only named, since it ships with the program.
 */
#include "engine/platform/Folders.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace eng {
namespace {

std::string g_data, g_config, g_state, g_cache, g_assets;

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    // A variable set to nothing counts as unset.
    return v && *v ? v : "";
}

std::string Home() {
    std::string h = Env("HOME");
    return h.empty() ? std::filesystem::temp_directory_path().string() : h;
}

// The first non-empty choice wins: the override, the game's own variable, the XDG base, then the
// fallback under the home folder. Only the last two get "/cragmoor" appended; with HOME=/home/u
// and nothing else set, Data is /home/u/.local/share/cragmoor.
std::string Resolve(const std::string& overridden, const char* env, const char* xdg, const char* fallback) {
    std::string path = overridden;
    if (path.empty()) path = Env(env);
    if (path.empty()) {
        std::string base = Env(xdg);
        if (base.empty()) base = Home() + "/" + fallback;
        path = base + "/cragmoor";
    }
    std::error_code ec;
    // The error code keeps a failure from throwing; the path is returned either way, so a caller
    // learns of it when it opens a file there.
    std::filesystem::create_directories(path, ec);
    return path;
}

}  // namespace

std::string Folders::Data() { return Resolve(g_data, "CRAGMOOR_DATA_DIR", "XDG_DATA_HOME", ".local/share"); }
std::string Folders::Config() { return Resolve(g_config, "CRAGMOOR_CONFIG_DIR", "XDG_CONFIG_HOME", ".config"); }
std::string Folders::State() { return Resolve(g_state, "CRAGMOOR_STATE_DIR", "XDG_STATE_HOME", ".local/state"); }
std::string Folders::Cache() { return Resolve(g_cache, "CRAGMOOR_CACHE_DIR", "XDG_CACHE_HOME", ".cache"); }

std::string Folders::Executable() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::current_path().string() : exe.parent_path().string();
}

std::string Folders::Assets() {
    if (!g_assets.empty()) return g_assets;
    std::string env = Env("CRAGMOOR_ASSETS_DIR");
    if (!env.empty()) return env;
    return Executable() + "/assetbundles";
}

void Folders::SetData(std::string path) { g_data = std::move(path); }
void Folders::SetConfig(std::string path) { g_config = std::move(path); }
void Folders::SetState(std::string path) { g_state = std::move(path); }
void Folders::SetCache(std::string path) { g_cache = std::move(path); }
void Folders::SetAssets(std::string path) { g_assets = std::move(path); }

}  // namespace eng
