/*
 * Binds the outside services to the rest of the game in two separate calls.
 * RegisterServicesComponents puts the service components into the engine's registry under the
 * names given here and hands the game manager two maker functions. ConnectVideoAds gives the
 * dungeon code callbacks for its advertisements, which end in the game manager and the IMBAD
 * singleton.
 */
#include "game/services/ServicesComponents.h"

#include <memory>

#include "engine/scene/ComponentRegistry.h"
#include "game/dungeon/DungeonServices.h"
#include "game/frame/GameManager.h"
#include "game/services/AnalyticeManager.h"
#include "game/services/ButtonToBuy.h"
#include "game/services/GeneralSharing.h"
#include "game/services/IAPManager.h"
#include "game/services/IMBAD.h"
#include "game/services/InitToken.h"
#include "game/services/UIIapFailDialog.h"
#include "game/services/UISandboxSheet.h"
#include "game/services/UISharePanel.h"
#include "game/services/UIShop.h"
#include "game/services/UIAdPanel.h"
#include "game/services/UICloudDialog.h"
#include "game/services/UIQuitGame.h"
#include "game/services/VideoAdController.h"

namespace cq {

namespace {

template <typename T>
void Add(const char* name) {
    // A name already registered keeps its first entry, so running the registration a second time
    // adds nothing.
    if (!eng::ComponentRegistry::Has(name)) eng::ComponentRegistry::Register<T>(name);
}

}  // namespace

void ConnectVideoAds() {
    // The run's full-screen advertisement (every third exit) and the content action's rewarded one.
    DungeonServices::SetInterstitialAd([] {
        // The game manager is looked up when the ad is requested, not when the callback is
        // connected; without one the request does nothing.
        if (GameManager* game = GameManager::Instance()) game->PlayInterstitialAd();
    });
    // The first callback answers whether a video is ready, which is false as long as no IMBAD
    // instance exists; the second plays it.
    DungeonServices::SetVideoAd([] { return IMBAD::_instance && IMBAD::_instance->successPreload; },
                                [] {
                                    if (GameManager* game = GameManager::Instance()) game->PlayVideo(nullptr);
                                });
}

void RegisterServicesComponents() {
    Add<AnalyticeManager>("AnalyticeManager");
    Add<IMBAD>("IMBAD");
    Add<UIAdPanel>("UIAdPanel");
    Add<ButtonToBuy>("ButtonToBuy");
    Add<GeneralSharing>("GeneralSharing");
    Add<UISharePanel>("UISharePanel");
    Add<UICloudDialog>("UICloudDialog");
    Add<UIArtifactSharePanel>("UIArtifactSharePanel");
    Add<InitToken>("InitToken");
    Add<UIShop>("UIShop");
    Add<UIIapFailDialog>("UIIapFailDialog");
    Add<UISandboxSheet>("UISandboxSheet");
    Add<UIQuitGame>("UIQuitGame");
    GameManager::SetIAPManagerMaker(IAPManager::MakeForGameManager);
    GameManager::SetVideoAdPlayerMaker(
        [](const std::string& publisherId) { return std::make_unique<VideoAdController>(publisherId); });
}

}  // namespace cq
