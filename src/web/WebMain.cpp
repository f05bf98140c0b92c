// The browser build's entry: what `cragmoor play` sets up, with the page's canvas for a window, and
// the browser driving the frames (one PlayLoop::Frame per animation frame) instead of an owned loop.
// The storage folder is the page's IndexedDB copy (engine.js), copied out after every replaced file.
// A few functions let the page and its tests read the game: where an object is on the page, and how
// long each frame took on the main thread.
#include <emscripten.h>

#include <memory>
#include <string>
#include <vector>

#include "app/GameSetup.h"
#include "app/PlayLoop.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Folders.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiPreferences.h"
#include "engine/web/WebBackend.h"
#include "game/assets/AssetBundleLoader.h"
#include "game/services/GeneralSharing.h"
#include "game/ui/UIManager.h"

namespace {

EM_JS(void, cq_persist, (), { Module.cq.persist(); });
EM_JS(void, cq_notice, (const char* kind, const char* detail), {
    if (globalThis.cqPage && cqPage.notice) cqPage.notice(UTF8ToString(kind), UTF8ToString(detail));
});
EM_JS(void, cq_note_frame, (double ms, int title, int painted), {
    const d = globalThis.cqDebug || (globalThis.cqDebug = { frames: [] });
    d.frames.push([ms, painted, Module.cq.lastPaintMs]);
    Module.cq.lastPaintMs = 0;
    if (d.frames.length > 600) d.frames.splice(0, d.frames.length - 600);
    if (title && !d.titleAt) d.titleAt = performance.now();
    if (!d.firstFrameAt) d.firstFrameAt = performance.now();
});

constexpr const char* kPersistent = "/persist";

struct Web {
    std::unique_ptr<eng::WebBackend> backend;
    std::unique_ptr<cqapp::PlayLoop> loop;
    std::string failure;
    bool stopped = false;
};

Web& TheWeb() {
    static Web web;
    return web;
}

void Stop(const std::string& kind, const std::string& why) {
    Web& web = TheWeb();
    if (web.stopped) return;
    web.stopped = true;
    emscripten_cancel_main_loop();
    cq_notice(kind.c_str(), why.c_str());
}

void Frame() {
    Web& web = TheWeb();
    const double start = emscripten_get_now();
    cqapp::FollowInterface();
    const auto status = web.loop->Frame();
    const double ms = emscripten_get_now() - start;
    // The title takes taps once the start-up scene has made way for it.
    const bool title = eng::SceneManager::GetSceneByName("title") && !eng::SceneManager::GetSceneByName("startup");
    cq_note_frame(ms, title ? 1 : 0, web.backend->Canvas().FrameChanged() ? 1 : 0);
    if (!web.failure.empty()) Stop("download", web.failure);
    else if (status == cqapp::PlayLoop::Status::Failed) Stop("failed", web.loop->Error());
}

}  // namespace

// The rectangle of the active object at `path` in the page's CSS pixels, "x y w h"; "" when there is
// none.
extern "C" EMSCRIPTEN_KEEPALIVE const char* cq_debug_rect(const char* path) {
    static std::string answer;
    answer.clear();
    Web& web = TheWeb();
    eng::GameObject* object = web.backend ? eng::GameObject::Find(path) : nullptr;
    if (!object || !object->ActiveInHierarchy()) return answer.c_str();
    const eng::Vec2 screen = web.backend->Size();
    const eng::Rect r = eng::RectTransform::RectOf(object, screen);
    const double k = 1.0 / emscripten_get_device_pixel_ratio();
    answer = std::to_string(r.x * k) + " " + std::to_string(r.y * k) + " " + std::to_string(r.w * k) + " " +
             std::to_string(r.h * k);
    return answer.c_str();
}

// The factor from the 540x960 reference canvas to the page's CSS pixels.
extern "C" EMSCRIPTEN_KEEPALIVE double cq_debug_scale() {
    Web& web = TheWeb();
    return web.backend ? eng::UiScale(web.backend->Size()) / emscripten_get_device_pixel_ratio() : 0;
}

int main() {
    EM_ASM({
        if (globalThis.cqDebug) cqDebug.mainAt = performance.now();
    });
    eng::Folders::SetData(std::string(kPersistent) + "/data");
    eng::Folders::SetConfig(std::string(kPersistent) + "/config");
    eng::Folders::SetState("/tmp/state");
    eng::Folders::SetCache("/tmp/cache");
    eng::Folders::SetAssets("/assets");
    eng::AtomicFile::SetOnReplaced([](const std::string& path) {
        if (path.rfind(kPersistent, 0) == 0) cq_persist();
    });

    cqapp::RegisterComponents();
    cqapp::ConnectInterface();
    std::vector<std::string> faults;
    if (!cqapp::LoadScenes(CQ_DEFAULT_CONTENT_DIR, faults)) {
        std::string all;
        for (auto& f : faults) all += f + "\n";
        cq_notice("failed", all.c_str());
        return 2;
    }
    eng::UiPreferences::Apply();

    Web& web = TheWeb();
    cq::AssetBundleLoader::SetFailureHandler([&web](const std::string& reason) { web.failure = reason; });
    // The first visit downloads what the title, the home and the loading need; a world's tiles, textures
    // and music come when the player first goes down into it.
    cq::AssetBundleLoader::SetWorldsOnDemand(true);
    // Reading every panel in the frame the game scene comes costs a third of a second in the page.
    cq::UIManager::SetPanelsReadLater(true);
    web.backend = std::make_unique<eng::WebBackend>();
    cq::GeneralSharing::SetClipboard([&web](const std::string& text) {
        std::string why;
        if (!web.backend->SetClipboardText(text, why)) std::fprintf(stderr, "the clipboard: %s\n", why.c_str());
    });

    eng::SceneManager::LoadSceneAsync("startup", eng::LoadSceneMode::Single);
    cqapp::PlayLoopOptions options;
    web.loop = std::make_unique<cqapp::PlayLoop>(*web.backend, options);
    // Driven by the page's animation frames; main returns and the program lives on.
    emscripten_set_main_loop(Frame, 0, 0);
    return 0;
}
