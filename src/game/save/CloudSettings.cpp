/*
 * Reads and writes the settings that say where the cloud copies go, and builds the bridge that
 * works on that place. Load starts from the defaults, takes in the fields of the file and then
 * checks the result, so MakeBridge gets a known store name and the values that store needs. Save
 * writes the store's name and only the fields which that store uses. Load and MakeBridge both
 * depend on DefaultFolder giving the same path.
 */
#include "game/save/CloudSettings.h"

#include <sys/stat.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/core/Printable.h"
#include "engine/net/Http.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Folders.h"
#include "game/save/FolderCloudStore.h"
#include "game/save/StoreCloudBridge.h"
#include "game/save/WebDavCloudStore.h"

namespace cq {

std::string CloudSettings::FilePath() { return eng::Folders::Config() + "/cloud.json"; }

std::string CloudSettings::DefaultFolder() { return eng::Folders::Data() + "/cloud"; }

bool CloudSettings::Load(CloudSettings& out, std::string& error) {
    // Defaults go in before the file is looked for, so an absent file leaves a usable folder
    // store, and a file that names only "store" keeps the default folder. After a failure `out`
    // may hold some of the file's fields, so use it only when Load returns true.
    out = CloudSettings{};
    out.folder = DefaultFolder();
    const std::string path = FilePath();
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return true;
    const std::string where = path + ": ";
    // One permission bit for the group or others is enough to refuse the file: 0640 fails and 0600
    // passes.
    if (info.st_mode & (S_IRWXG | S_IRWXO)) {
        error = where + "others may read it (it may hold a password); allow only its owner (chmod 600)";
        return false;
    }
    std::string text;
    if (!eng::AtomicFile::Read(path, text)) {
        error = where + "cannot be read";
        return false;
    }
    // The last argument turns exceptions off, so bad text comes back as a discarded value for the
    // next test to catch.
    const auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = where + "not a JSON object";
        return false;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        std::string* field = key == "store" ? &out.store : key == "folder" ? &out.folder : key == "url" ? &out.url
                           : key == "user" ? &out.user : key == "password" ? &out.password : nullptr;
        if (!field) {
            error = where + "unknown field \"" + eng::Printable(key) + "\"";
            return false;
        }
        if (!it->is_string()) {
            error = where + "field \"" + key + "\" is not a string";
            return false;
        }
        *field = it->get<std::string>();
    }
    if (out.store != "folder" && out.store != "webdav") {
        error = where + "field \"store\" is \"" + eng::Printable(out.store) + "\", not \"folder\" or \"webdav\"";
        return false;
    }
    // rfind with position 0 can match only at the very start, which makes this a case-sensitive
    // prefix test.
    if (out.store == "webdav" && out.url.rfind("http://", 0) != 0 && out.url.rfind("https://", 0) != 0) {
        error = where + "field \"url\" is not an http or https address";
        return false;
    }
    if (out.store == "folder" && out.folder.empty()) {
        error = where + "field \"folder\" is empty";
        return false;
    }
    return true;
}

bool CloudSettings::Save(std::string& error) const {
    nlohmann::json j = {{"store", store}};
    if (store == "folder") j["folder"] = folder;
    else j.update({{"url", url}, {"user", user}, {"password", password}});
    // Load refuses a file with any wider mode than this, so the two have to agree.
    return eng::AtomicFile::Write(FilePath(), j.dump(2) + "\n", error, 0600);
}

std::string CloudSettings::Describe() const {
    return store == "webdav" ? "WebDAV " + eng::Http::Redacted(url) + (user.empty() ? "" : " as " + user) : "folder " + folder;
}

std::shared_ptr<CloudBridge> CloudSettings::MakeBridge(const std::string& scratch) const {
    std::unique_ptr<CloudStore> s;
    if (store == "webdav") s = std::make_unique<WebDavCloudStore>(url, user, password);
    else {
        // Only the default folder is made here; a folder the player named that is missing (an unmounted
        // sync folder) is reported instead of written beside.
        std::error_code ec;
        if (folder == DefaultFolder()) std::filesystem::create_directories(folder, ec);
        s = std::make_unique<FolderCloudStore>(folder);
    }
    StoreCloudBridge::Folders folders;
    folders.local = eng::Folders::Data();
    folders.download = eng::Folders::Data() + "/cloud-download";
    folders.versions = eng::Folders::Data() + "/cloud-versions.json";
    if (!scratch.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(scratch, ec);
        // The result is not looked at: without a versions file there is nothing to copy, and a
        // copy already in scratch stays, since copy_file does not overwrite by default.
        std::filesystem::copy_file(folders.versions, scratch + "/cloud-versions.json", ec);
        folders.download = scratch + "/cloud-download";
        folders.versions = scratch + "/cloud-versions.json";
    }
    return std::make_shared<StoreCloudBridge>(std::move(s), folders);
}

}  // namespace cq
