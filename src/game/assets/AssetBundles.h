// The game's one archive manager: the game's locations for the shipped and the locally stored content,
// progress and sizes for the loading screen.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/assets/BaseAssetBundlesManager.h"
#include "game/frame/SceneSingleton.h"

namespace cq {

class AssetBundles final : public SceneSingleton<AssetBundles, BaseAssetBundlesManager> {
public:
    // Names both the folder of the archives and the index archive in it.
    static constexpr std::string_view _assetBundleGroupName = "assetbundles";

    // Every record name, the index archive's included, in map order.
    std::vector<std::string> GetAllAssetBundles() const;
    // -1 for an unknown name, 1 once loaded, else the progress of its transfer while it heads the queue.
    float Progress(const std::string& name) const;
    // The size from the extra information; 0 when unknown.
    int GetSize(const std::string& name) const;
    // Starts reading the index from the shipped archives, or from the locally stored ones when those
    // are of a newer version than the program.
    void SetupLocalResources();

    // The extra information's name for a version: "assetbundles_1.1.70".
    static std::string ExtraInfoName(const std::string& version);

protected:
    // The index archive is "assetbundles" whatever the folder holding the archives is called.
    std::string IndexArchiveName(const std::string&) const override { return std::string(_assetBundleGroupName); }
};

}  // namespace cq
