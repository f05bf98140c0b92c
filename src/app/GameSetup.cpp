#include "app/GameSetup.h"

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/ScriptSession.h"
#include "engine/platform/Folders.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UiFields.h"
#include "game/assets/AssetBundleLoader.h"
#include "game/assets/AssetBundles.h"
#include "game/assets/AssetComponents.h"
#include "game/audio/AudioComponents.h"
#include "game/audio/BackgroundMusic.h"
#include "game/audio/SfxManager.h"
#include "game/battle/BattleComponents.h"
#include "game/command/CommandSeam.h"
#include "game/craft/CraftComponents.h"
#include "game/data/DataComponents.h"
#include "game/data/DataManager.h"
#include "game/debug/DebugComponents.h"
#include "game/dungeon/DungeonComponents.h"
#include "game/dungeon/DungeonServices.h"
#include "game/dungeonui/DungeonUIComponents.h"
#include "game/frame/FrameComponents.h"
#include "game/frame/GameManager.h"
#include "game/frame/GameSettings.h"
#include "game/home/HomeComponents.h"
#include "game/home/HomeTowerView.h"
#include "game/home/PlayerManager.h"
#include "game/homeui/HomeUIComponents.h"
#include "game/homeui/UIArtifactList.h"
#include "game/homeui/UISpeedup.h"
#include "game/localization/L10n.h"
#include "game/rules/GameAction.h"
#include "game/localization/LocalizationComponents.h"
#include "game/services/IMBAD.h"
#include "game/services/ServicesComponents.h"
#include "game/services/UIAdPanel.h"
#include "game/services/UICloudDialog.h"
#include "game/systemui/SystemUIComponents.h"
#include "game/tiles/TilesComponents.h"
#include "game/tutorial/TutorialComponents.h"
#include "game/ui/PanelComponents.h"
#include "game/ui/ActionDialog.h"
#include "game/ui/IconTexture.h"
#include "game/ui/PanelText.h"
#include "game/ui/UIEventDialog.h"
#include "game/ui/UIManager.h"
#include "game/widgets/IconSprites.h"
#include "game/widgets/UIWidgetsReview.h"
#include "game/widgets/WidgetComponents.h"

namespace cqapp {

std::string ContentDir() {
    if (const char* env = std::getenv("CRAGMOOR_CONTENT_DIR"); env && *env) return env;
    std::error_code ec;
    std::string beside = eng::Folders::Executable() + "/content";
    if (std::filesystem::is_directory(beside + "/scenes", ec)) return beside;
    return CQ_DEFAULT_CONTENT_DIR;
}

void RegisterComponents() {
    eng::RegisterUiComponents();
    cq::RegisterFrameComponents();
    // A restart discards the rules engine once the old objects have gone.
    cq::GameManager::SetRulesReset([] { cq::GameAction::Clear(); });
    cq::RegisterAssetComponents();
    cq::RegisterDataComponents();
    cq::RegisterHomeComponents();
    cq::HomeTowerView::SetIconSource([](const std::string& artifact) {
        const cq::DataManager* data = cq::DataManager::Instance();
        const auto* info = data ? data->GetData<cq::ArtifactInfo>(data->GetId<cq::ArtifactInfo>(artifact)) : nullptr;
        return info ? cq::IconTexture(cq::AssetBundleLoader::GetArtifactIcon(info->texture)) : nullptr;
    });
    cq::RegisterDungeonComponents();
    cq::RegisterBattleComponents();
    cq::RegisterServicesComponents();
    cq::RegisterLocalizationComponents();
    // Texts: the run reads them through its services, and the game's set-up picks the language.
    cq::DungeonServices::SetTextSource([](const std::string& key) { return cq::L10n::Table()[key]; });
    cq::GameManager::SetLanguageChooser([] { cq::L10n::Table().ChooseStartLanguage(); });
    cq::RegisterAudioComponents();
    // The run's sounds are game sounds (they stop during a global pause); its music is the dungeon piece.
    cq::DungeonServices::SetSoundPlayer([](const std::string& sfx) {
        if (cq::SfxManager* sfxManager = cq::SfxManager::Instance()) sfxManager->Play(sfx, true);
    });
    cq::DungeonServices::SetDungeonMusic([] {
        if (cq::GameManager* game = cq::GameManager::Instance())
            if (auto* music = dynamic_cast<cq::BackgroundMusic*>(game->Music())) music->PlayDungeonMusic();
    });
    cq::RegisterPanelComponents();
    cq::RegisterDungeonUIComponents();
    cq::RegisterHomeUIComponents();
    cq::RegisterSystemUIComponents();
    cq::RegisterTilesComponents();
    cq::RegisterWidgetComponents();
    // Authored sprite names ("item:it_torch") are the icons of the archives.
    cq::InstallIconSprites();
    cq::RegisterCraftComponents();
    cq::RegisterTutorialComponents();
    cq::RegisterDebugComponents();
    // The tables travel in the "data" archive; the data layer cannot see the archives, so the two meet here.
    cq::DataManager::SetTableSource([](const std::string& table, std::string& text, std::string& file) {
        cq::AssetBundles* bundles = cq::AssetBundles::Instance();
        if (!bundles) return false;
        file = "Assets/Data/Tables/" + table + ".json";
        eng::AssetPtr asset = bundles->LoadAsset<eng::Asset>("data", file);
        if (!asset) return false;
        text = asset->Bytes();
        file = "data:" + file;
        return true;
    });
}

namespace {

// A dialog opened by a review script shows sample content, as a card would fill it.
void FillForReview(eng::GameObject* panel) {
    // An advertisement as the local ad back end plays one: rewarded, skippable after five seconds.
    if (auto* ad = panel->GetComponent<cq::UIAdPanel>()) {
        cq::AdShowing sample;
        sample.rewarded = true;
        sample.seconds = 15;
        sample.skipSeconds = 5;
        ad->Play(std::move(sample));
        return;
    }
    if (auto* widgets = panel->GetComponent<cq::UIWidgetsReview>()) return widgets->Play();
    if (auto* event = panel->GetComponent<cq::UIEventDialog>()) {
        // A sealed door's picture, as the sample text speaks of a door.
        eng::TexturePtr picture = cq::IconTexture(cq::AssetBundleLoader::GetEventIcon("c_stairs_sealed"));
        event->Open(cq::Localize("ids_ui_sample_event"), picture, false, true, nullptr);
        return;
    }
    // The home's dialogs as the first room of the first floor opens them.
    if (auto* picker = panel->GetComponentInChildren<cq::UIArtifactList>()) {
        picker->FillForRoom(0, 0);
        return;
    }
    if (auto* speedup = panel->GetComponent<cq::UISpeedup>()) {
        speedup->SetSpeedupMode(0, 0, 1);
        return;
    }
    auto* action = panel->GetComponent<cq::ActionDialog>();
    if (!action) return;
    cq::DataManager* data = cq::DataManager::Instance();
    if (dynamic_cast<cq::ItemListDialog*>(action)) {
        std::vector<int> items;
        // Two items for a text that names two, so the pictures and the words agree.
        for (const char* key : {"it_torch", "it_bread"})
            if (data && data->GetId<cq::InventoryItemInfo>(key) >= 0) items.push_back(data->GetId<cq::InventoryItemInfo>(key));
        cq::EventArgsIntArray record(std::move(items));
        action->Open("ids_card_supply_pack_sa0", &record, nullptr);
    } else if (dynamic_cast<cq::ExplorerDialog*>(action)) {
        action->Open("ids_card_stairs_sealed_fa1", nullptr, nullptr);
    } else {
        cq::EventArgs2Int coins(12, -12);
        action->Open("ids_card_coins_purse_sa0", &coins, nullptr);
    }
}

// The one seam of a game played on screen.
std::unique_ptr<cq::CommandSeam> screenSeam;

}  // namespace

void ConnectInterface() {
    // The title opens once the save data is in.
    cq::GameManager::SetAccountCheck([] {
        cq::GameManager* game = cq::GameManager::Instance();
        return game && game->PlayerManager() && game->PlayerManager()->Account();
    });
    // The service ids and links of this build or player, when there is a settings file.
    std::error_code ec;
    const std::string settings = eng::Folders::Config() + "/settings.json";
    if (std::filesystem::exists(settings, ec)) cq::GameSettings::Load(settings);
    cq::UIManager::ConnectDungeonServices();
    cq::ConnectVideoAds();
    // The speed-up dialog offers its video only when the speed-up placement can show one now.
    cq::UISpeedup::SetVideoCheck([] {
        const cq::IMBAD* ads = cq::IMBAD::_instance;
        return ads && ads->CanShow(ads->speedup_id);
    });
    cq::UICloudDialog::Connect();
    // After the interface's dialogs, which it wraps.
    screenSeam = std::make_unique<cq::CommandSeam>(cq::SeamMode::Screen);
    ScriptSession::SetDisplayHook([](const std::string& panel, std::string& error) {
        cq::UIManager* ui = cq::UIManager::Instance();
        eng::GameObject* shown = ui ? ui->DisplayUI(panel) : nullptr;
        if (!ui) error = "the interface is not up yet";
        else if (!shown) error = "there is no panel named " + panel;
        else FillForReview(shown);
        return error.empty();
    });
}

void FollowInterface() {
    if (screenSeam) screenSeam->FollowBus();
}

void DisconnectInterface() { screenSeam.reset(); }

bool LoadScenes(const std::string& contentDir, std::vector<std::string>& errors) {
    eng::SceneManager::ClearCatalog();
    eng::SceneManager::LoadCatalog(contentDir + "/scenes", errors);
    if (!errors.empty()) return false;
    if (!eng::SceneManager::HasScene("startup"))
        errors.push_back(contentDir + "/scenes/startup.json: the first scene \"startup\" is missing");
    eng::SceneManager::ValidateCatalog(errors);
    return errors.empty();
}

}  // namespace cqapp
