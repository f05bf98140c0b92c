/*
 * Answers the loading screen's questions from the records and the download queue kept by the base
 * manager, and picks the content folder the index is read from. SetupLocalResources has to run
 * first: until its task has filled the records every name is unknown, so Progress gives -1 and
 * GetSize gives 0.
 */
#include "game/assets/AssetBundles.h"

#include <filesystem>

#include "engine/platform/Folders.h"
#include "game/frame/AppVersion.h"

namespace cq {

std::vector<std::string> AssetBundles::GetAllAssetBundles() const {
    std::vector<std::string> names;
    for (const auto& [name, record] : _assetBundleDict) names.push_back(name);
    return names;
}

float AssetBundles::Progress(const std::string& name) const {
    auto it = _assetBundleDict.find(name);
    if (it == _assetBundleDict.end()) return -1;
    if (it->second.assetbundle) return 1;
    // Only the archive whose transfer runs has progress to show; the others wait at 0.
    if (!_downloadList.empty() && _downloadList.front().name == name && _downloadList.front().www)
        return _downloadList.front().www->Progress();
    return 0;
}

int AssetBundles::GetSize(const std::string& name) const {
    auto it = _assetBundleDict.find(name);
    return it != _assetBundleDict.end() && it->second.extra ? it->second.extra->size : 0;
}

std::string AssetBundles::ExtraInfoName(const std::string& version) {
    return std::string(_assetBundleGroupName) + "_" + version;
}

void AssetBundles::SetupLocalResources() {
    const VersionNumber app = AppVersion::Version();
    const auto local = AppVersion::LocalVersion();
    // Only a strictly newer local version wins; with equal versions the shipped archives are read.
    if (local && AppVersion::ToInt(*local) > AppVersion::ToInt(app)) {
        // Locally stored content lives in the data folder, never under the working directory.
        const std::string address = (std::filesystem::path(eng::Folders::Data()) / _assetBundleGroupName).string();
        // The extra information lies beside the local archives, so it is passed as a full path and
        // read by a transfer, not as a shipped text resource.
        const std::string extra = (std::filesystem::path(address) / ExtraInfoName(local->ToString())).string();
        StartTask(StartDownloadInfo(address, AppVersion::ToInt(*local), extra, false));
        return;
    }
    StartTask(StartDownloadInfo(eng::Folders::Assets(), AppVersion::ToInt(app), ExtraInfoName(app.ToString()), true));
}

}  // namespace cq
