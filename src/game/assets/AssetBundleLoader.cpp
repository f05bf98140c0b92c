/*
 * Loads the archives at start, fetches a world's archives when it is entered, and looks up icons,
 * templates and sounds in them. Start has AssetBundles set itself up; LocalUpdate waits for its
 * index and then queues the downloads, whose answers go to OnAssetBundleLoaded until the last one
 * leads to CompleteLoading or FailLoading. LoadWorld goes another way and runs FetchWorld as a
 * task. The failure handler and the worlds-on-demand switch are shared by both ways, and the
 * switch must be set before the archives are queued.
 */
#include "game/assets/AssetBundleLoader.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "game/assets/AssetBundleConstants.h"
#include "game/assets/AssetBundles.h"
#include "game/frame/EventArgs.h"
#include "game/frame/EventNames.h"
#include "game/frame/GameEventDispatcher.h"
#include "game/frame/Log.h"
#include "game/frame/SceneStackManager.h"

namespace cq {

namespace {

// Without a dispatcher the event is dropped silently.
void Raise(std::string_view name) {
    if (auto* bus = GameEventDispatcher::Instance()) bus->Call(name);
}

eng::AssetPtr Load(const AssetLocation& at) {
    auto* bundles = AssetBundles::Instance();
    return bundles ? bundles->LoadAsset(at.assetbundle, at.assetname) : nullptr;
}

std::shared_ptr<const eng::Template> LoadTemplate(const AssetLocation& at) {
    auto* bundles = AssetBundles::Instance();
    return bundles ? bundles->LoadAsset<eng::Template>(at.assetbundle, at.assetname) : nullptr;
}

// May be empty, so it is tested before each call.
AssetBundleLoader::FailureHandler& Handler() {
    static AssetBundleLoader::FailureHandler handler;
    return handler;
}

bool& WorldsOnDemand() {
    static bool onDemand = false;
    return onDemand;
}

// Sends the mean progress as a whole percentage. Archives answering -1 are left out of the mean:
// 0.5, 1 and -1 give 1.5 / 2, so 75. If none is left, no event is sent.
void ShowProgress(AssetBundles& bundles, const std::vector<std::string>& names) {
    double sum = 0;
    int count = 0;
    for (const auto& name : names) {
        float p = bundles.Progress(name);
        if (p == -1) continue;
        sum += p;
        ++count;
    }
    // Rounds half to even, as the loading screen's numbers always have.
    auto* bus = GameEventDispatcher::Instance();
    if (count > 0 && bus)
        bus->Call(EventNames::AssetBundleLoading, EventArgs1Int(static_cast<int>(std::nearbyint(sum / count * 100))));
}

// The parameters are taken by value so that the coroutine owns them across its waits; references
// could dangle once LoadWorld has returned.
eng::Task FetchWorld(std::vector<std::string> names, std::function<void()> then) {
    auto* bundles = AssetBundles::Instance();
    // Shared with the callbacks, so the count and the list outlive whichever of the task and the
    // downloads ends first.
    auto left = std::make_shared<std::size_t>(names.size());
    auto refused = std::make_shared<std::vector<std::string>>();
    Raise(EventNames::StartLoading);
    for (const auto& name : names)
        bundles->DownloadAssetBundle(name, [left, refused](const std::string& n, DownloadResult r, const std::string&) {
            // Refusals count down too, or the wait below would not end. They are answered with
            // Skip, not Abort, because an abort stops the queue and the archives behind it would
            // never be counted.
            --*left;
            if (r == DownloadResult::Success || r == DownloadResult::AlreadyLoaded) return DownloadResponse::Continue;
            refused->push_back(n);
            return DownloadResponse::Skip;
        });
    while (*left > 0) {
        ShowProgress(*bundles, names);
        co_await eng::NextFrame{};
    }
    // Sent before the outcome is judged, so the loading phase is closed after a failure as well.
    Raise(EventNames::EndLoading);
    // One refusal is enough: the handler gets the names and `then` is not called.
    if (!refused->empty()) {
        std::string list;
        for (const auto& n : *refused) list += (list.empty() ? "" : ", ") + n;
        Log::Error("The world cannot be entered: its archives {0} could not be loaded; the lines above say why", list);
        if (Handler()) Handler()("the archives " + list + " could not be loaded");
        co_return;
    }
    then();
}

}  // namespace

void AssetBundleLoader::SetFailureHandler(FailureHandler handler) { Handler() = std::move(handler); }

void AssetBundleLoader::SetWorldsOnDemand(bool on) { WorldsOnDemand() = on; }

// `then` may run before this returns, namely when nothing is missing; otherwise the task calls it
// after the downloads, and not at all if one is refused. Archives the index has no record of are
// not waited for.
void AssetBundleLoader::LoadWorld(const std::string& builder, std::function<void()> then) {
    auto* bundles = AssetBundles::Instance();
    std::vector<std::string> missing;
    // Without worlds on demand, what is not loaded at start is left out on purpose.
    if (bundles && WorldsOnDemand())
        for (const auto& name : AssetBundleConstants::WorldArchives(builder))
            if (bundles->Record(name) && !bundles->IsLoaded(name)) missing.push_back(name);
    if (missing.empty()) {
        then();
        return;
    }
    // The list can only have been filled with bundles present, so the pointer needs no test here.
    bundles->StartTask(FetchWorld(std::move(missing), std::move(then)));
}

void AssetBundleLoader::FailLoading(const std::string& reason) {
    // LocalUpdate meets the same index error on every update, so only the first reason is logged
    // and handed on.
    if (_failed) return;
    _failed = true;
    Log::Error("The game cannot start: {0}", reason);
    if (Handler()) Handler()(reason);
}

void AssetBundleLoader::Start() {
    if (auto* bundles = AssetBundles::Instance()) bundles->SetupLocalResources();
    else Log::Error("AssetBundleLoader finds no AssetBundles in the scenes");
}

void AssetBundleLoader::LocalUpdate(float) {
    auto* bundles = AssetBundles::Instance();
    // Until the index is ready each update ends in this block; setting _managerReady afterwards
    // keeps the downloads from being queued twice.
    if (!_managerReady) {
        if (bundles && !bundles->IsInited() && !bundles->IndexError().empty())
            FailLoading("the archive index cannot be read: " + bundles->IndexError());
        if (!bundles || !bundles->IsInited()) return;
        _managerReady = true;
        Raise(EventNames::StartLoading);
        for (auto& name : bundles->GetAllAssetBundles())
            if (!WorldsOnDemand() || !AssetBundleConstants::IsWorldArchive(name)) _assetbundles.push_back(std::move(name));
        // The copy shrinks with the answers, while the full list serves the progress and the count
        // in the failure text. It must be filled before the downloads are queued, as the callback
        // looks names up in it, and the loop below can walk the full list undisturbed by answers.
        _assetbundlesToLoad = _assetbundles;
        _startLoading = true;
        // With nothing to download no callback would come, so loading is completed here.
        if (_assetbundles.empty()) {
            CompleteLoading();
            return;
        }
        // The callbacks hold `this`, so the loader must outlive the downloads.
        for (const auto& name : _assetbundles)
            bundles->DownloadAssetBundle(name, [this](const std::string& n, DownloadResult r, const std::string& e) {
                return OnAssetBundleLoaded(n, r, e);
            });
    }
    // The empty list also covers a failed load, where _loadingComplete stays false.
    if (!_startLoading || _loadingComplete || _assetbundlesToLoad.empty() || !bundles) return;
    ShowProgress(*bundles, _assetbundles);
}

DownloadResponse AssetBundleLoader::OnAssetBundleLoaded(const std::string& name, DownloadResult result,
                                                        const std::string& error) {
    const DownloadResponse response = BaseAssetBundlesManager::DefaultResponse(name, result, error);
    auto it = std::find(_assetbundlesToLoad.begin(), _assetbundlesToLoad.end(), name);
    // A name that is no longer waited for, for example after an abort emptied the list, gets its
    // response but changes nothing else.
    if (it == _assetbundlesToLoad.end()) return response;
    // With any response other than Skip or Abort a failed archive stays in the list, and loading
    // goes on waiting for a later answer.
    if (result == DownloadResult::Success || result == DownloadResult::AlreadyLoaded) {
        _assetbundlesToLoad.erase(it);
    } else if (response == DownloadResponse::Skip) {
        _refused.push_back(name);
        _assetbundlesToLoad.erase(it);
    } else if (response == DownloadResponse::Abort) {
        // The queue stops here: what is still to load will not come.
        _refused.insert(_refused.end(), _assetbundlesToLoad.begin(), _assetbundlesToLoad.end());
        _assetbundlesToLoad.clear();
    }
    if (!_assetbundlesToLoad.empty()) return response;
    // Judged only when nothing is left to wait for, so the failure text can name all refused
    // archives at once.
    if (_refused.empty()) {
        CompleteLoading();
    } else {
        std::string names;
        for (const auto& n : _refused) names += (names.empty() ? "" : ", ") + n;
        FailLoading(std::to_string(_refused.size()) + " of " + std::to_string(_assetbundles.size()) +
                    " archives could not be loaded (" + names + "); the lines above say why");
    }
    return response;
}

void AssetBundleLoader::CompleteLoading() {
    if (_loadingComplete) return;
    // Set before the stack is looked up, so a second call does nothing even if the first found no
    // stack.
    _loadingComplete = true;
    auto* stack = SceneStackManager::Instance();
    if (!stack) {
        Log::Error("AssetBundleLoader finds no SceneStackManager to push the scene game");
        return;
    }
    // EndLoading is raised from the callback handed to PushScene, not straight after the push.
    stack->PushScene("game", [](const std::string&) { Raise(EventNames::EndLoading); });
}

eng::AssetPtr AssetBundleLoader::GetItemIcon(const std::string& path) {
    return Load(AssetBundleConstants::ItemIconPath(path));
}
// Equipment shares the folder and archive of the items.
eng::AssetPtr AssetBundleLoader::GetEquipmentIcon(const std::string& path) {
    return Load(AssetBundleConstants::ItemIconPath(path));
}
eng::AssetPtr AssetBundleLoader::GetEventIcon(const std::string& path) {
    return Load(AssetBundleConstants::EventIconPath(path));
}
eng::AssetPtr AssetBundleLoader::GetSkillIcon(const std::string& path) {
    return Load(AssetBundleConstants::SkillIconPath(path));
}
eng::AssetPtr AssetBundleLoader::GetArtifactIcon(const std::string& path) {
    return Load(AssetBundleConstants::ArtifactIconPath(path));
}
eng::AssetPtr AssetBundleLoader::GetSuitIcon(const std::string& path) {
    return Load(AssetBundleConstants::SuitIconPath(path));
}
eng::AssetPtr AssetBundleLoader::GetShardIcon(const std::string& path) {
    return Load(AssetBundleConstants::ShardIconPath(path));
}
eng::AssetPtr AssetBundleLoader::GetBuffIcon(const std::string& type) {
    return Load(AssetBundleConstants::BuffIconPath(type));
}
std::shared_ptr<const eng::Template> AssetBundleLoader::GetSuitPrefab(const std::string& path) {
    return LoadTemplate(AssetBundleConstants::SuitPrefabPath(path));
}
std::shared_ptr<const eng::Template> AssetBundleLoader::GetLootObject() {
    return LoadTemplate(AssetBundleConstants::LootObjectPath());
}
eng::AssetPtr AssetBundleLoader::GetMusicClip(const std::string& path) {
    auto* bundles = AssetBundles::Instance();
    const std::string apart = AssetBundleConstants::WorldMusicArchive(path);
    // A world's piece is taken from its own archive only if the index records that archive,
    // otherwise from "sound". A record does not mean the archive is loaded; LoadWorld sees to
    // that.
    return Load(AssetBundleConstants::MusicClipPath(path, bundles && !apart.empty() && bundles->Record(apart)));
}
// Takes a bare name: "hit" becomes "Assets/Sound/Sfx/hit.ogg". GetMusicClip, by contrast, needs
// the extension in its path.
eng::AssetPtr AssetBundleLoader::GetSfxClip(const std::string& path) {
    return Load(AssetBundleConstants::AudioClipPath("Sfx/" + path + ".ogg"));
}

}  // namespace cq
