// Drives the start-up loading: once the archive index is read, queues every archive, reports the overall
// progress to the loading screen each frame, and pushes the scene "game" when all are loaded. A build
// that downloads its archives (the browser's) may leave each world's own archives for when that world
// is first entered. Its static getters load the game's icons, templates and sounds by content key.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/archive/AssetArchive.h"
#include "engine/scene/Template.h"
#include "game/assets/BaseAssetBundlesManager.h"
#include "game/frame/BehaviourEx.h"

namespace cq {

class AssetBundleLoader final : public BehaviourEx {
public:
    void LocalUpdate(float deltaTime) override;

    // Images (the bytes of a PNG).
    static eng::AssetPtr GetItemIcon(const std::string& path);
    static eng::AssetPtr GetEquipmentIcon(const std::string& path);
    static eng::AssetPtr GetEventIcon(const std::string& path);
    static eng::AssetPtr GetSkillIcon(const std::string& path);
    static eng::AssetPtr GetArtifactIcon(const std::string& path);
    static eng::AssetPtr GetSuitIcon(const std::string& path);
    static eng::AssetPtr GetShardIcon(const std::string& path);
    static eng::AssetPtr GetBuffIcon(const std::string& type);
    // Object templates.
    static std::shared_ptr<const eng::Template> GetSuitPrefab(const std::string& path);
    static std::shared_ptr<const eng::Template> GetLootObject();
    // Sounds: music keys carry their own extension, effects are ".ogg".
    static eng::AssetPtr GetMusicClip(const std::string& path);
    static eng::AssetPtr GetSfxClip(const std::string& path);

    bool IsLoadingComplete() const { return _loadingComplete; }
    // Loading that cannot complete (the index unreadable, archives refused) is logged and handed to the
    // handler with one line saying what failed; the program decides what to do with a game without data.
    using FailureHandler = std::function<void(const std::string& reason)>;
    static void SetFailureHandler(FailureHandler handler);

    // Leaves the worlds' own archives out of the start-up loading (off unless set).
    static void SetWorldsOnDemand(bool on);
    // Calls `then` once the archives of world `builder` are loaded: at once when they are (or are not
    // listed, or worlds are not on demand), else on a later frame after loading them through the queue
    // with the download bar shown.
    // Archives that cannot be had go to the failure handler, and `then` is not called.
    static void LoadWorld(const std::string& builder, std::function<void()> then);

protected:
    void Start() override;

private:
    DownloadResponse OnAssetBundleLoaded(const std::string& name, DownloadResult result, const std::string& error);
    void CompleteLoading();
    void FailLoading(const std::string& reason);

    bool _managerReady = false;
    bool _startLoading = false;
    bool _loadingComplete = false;
    std::vector<std::string> _assetbundlesToLoad;
    std::vector<std::string> _assetbundles;
    std::vector<std::string> _refused;
    bool _failed = false;
};

}  // namespace cq
