// Where the player's cloud is: "cloud.json" in the config folder, written with owner-only permissions
// because it may hold a WebDAV password, and refused (with the reason) when others can read it. Without
// the file the cloud is a folder: "cloud" in the data folder, until the player names another (one that a
// sync client mirrors). The password is never logged or printed.
#pragma once

#include <memory>
#include <string>

#include "game/save/CloudBridge.h"

namespace cq {

struct CloudSettings {
    std::string store = "folder";  // "folder" or "webdav"
    std::string folder;
    std::string url;
    std::string user;
    std::string password;

    static std::string FilePath();
    static std::string DefaultFolder();
    // The settings on disk, or the defaults when there is no file; false with the reason for a file that
    // is unreadable, malformed or open to others.
    static bool Load(CloudSettings& out, std::string& error);
    bool Save(std::string& error) const;
    // What the settings point at, for messages: the folder or the address without credentials.
    std::string Describe() const;

    // The bridge to the store these settings name, over the game's data folder; `scratch` (when given)
    // takes the downloads and the remembered versions instead, starting from a copy of the device's
    // own, so that a look at the cloud changes nothing of what the device has seen.
    std::shared_ptr<CloudBridge> MakeBridge(const std::string& scratch = "") const;
};

}  // namespace cq
