/*
 * Keeps the hero panel in step with the player's data. RefreshHero redraws everything and finishes
 * by calling RefreshFigures and RefreshSuit, which each redraw only their own part. Init
 * subscribes to three bus events and draws once; after that each handler runs just the refreshes
 * its event calls for. No player data is kept between refreshes, so each one fetches the managers
 * again.
 */
#include "game/homeui/UIPlayerInfo.h"

#include "engine/scene/FieldReader.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/assets/AssetBundleLoader.h"
#include "game/character/Character.h"
#include "game/data/DataManager.h"
#include "game/frame/EventNames.h"
#include "game/home/PlayerManager.h"
#include "game/homeui/HomeUIParts.h"
#include "game/ui/PanelFields.h"
#include "game/ui/UIManager.h"

namespace cq {

namespace {

constexpr int kLatePriority = 300;
constexpr int kHeroPriority = 200;

std::string Whole(int value) { return std::to_string(value); }

}  // namespace

void UIPlayerInfo::ReadFields(eng::FieldReader& reader) {
    reader.Ref("lightMax", lightMax);
    reader.Ref("hp", hp);
    reader.Ref("atk", atk);
    reader.Ref("def", def);
    ReadComponentRefs(reader, "equipmentParents", equipmentParents);
    ReadObjectRefs(reader, "defaultEquipments", defaultEquipments);
    ReadObjectRefs(reader, "heroPrefabs", heroPrefabs);
}

void UIPlayerInfo::Init(ElementPool* pool) {
    BehaviourEx::Init(pool);
    // Init may run again without a Release in between; the check keeps the handlers from being
    // registered twice, while the redraw below happens each time.
    if (_listeners.Empty()) {
        _listeners.Add(EventNames::EquipArtifact, EventHandler::Bind<&UIPlayerInfo::OnEquipArtifact>(this), kLatePriority);
        _listeners.Add(EventNames::UpgradeSuit, EventHandler::Bind<&UIPlayerInfo::OnUpgradeSuit>(this), kLatePriority);
        _listeners.Add(EventNames::ChangeHero, EventHandler::Bind<&UIPlayerInfo::OnChangeHero>(this), kHeroPriority);
    }
    RefreshHero();
}

void UIPlayerInfo::Release() {
    // The handlers are bound to this object, so they go before the base releases it. An empty list
    // also lets the next Init subscribe again.
    _listeners.Clear();
    BehaviourEx::Release();
}

bool UIPlayerInfo::AcceptsMessage(std::string_view message) const { return message == "ChangeHero"; }

void UIPlayerInfo::HandleMessage(std::string_view, std::string_view) { ChangeHero(); }

void UIPlayerInfo::ChangeHero() {
    if (UIManager* ui = UIManager::Instance()) ui->DisplayUI("Heroes");
}

void UIPlayerInfo::RefreshFigures() {
    PlayerManager* player = homeui::Player();
    if (!player) return;
    // The Character is handed over to this method and destroyed when it returns, so only its
    // numbers may be kept.
    const std::unique_ptr<Character> hero = player->GetCharacter();
    homeui::SetText(hp, Whole((*hero)[AttributeType::HP]));
    homeui::SetText(atk, Whole((*hero)[AttributeType::ATT]));
    homeui::SetText(def, Whole((*hero)[AttributeType::DEF]));
}

void UIPlayerInfo::RefreshSuit() {
    PlayerManager* player = homeui::Player();
    DataManager* data = homeui::Data();
    const SuitInfo* suit = player && data ? data->GetData<SuitInfo>(player->SuitLevel()) : nullptr;
    for (std::size_t j = 0; j < equipmentParents.size(); ++j) {
        const bool named = suit && j < suit->icons.size() && !suit->icons[j].empty();
        // A slot past the end of the icon list, or with an empty name, is cleared. With four slots
        // and three icons, slot 3 gets a null icon and falls back to its default piece.
        homeui::SetIcon(equipmentParents[j], named ? AssetBundleLoader::GetSuitIcon(suit->icons[j]) : nullptr);
        // Reads the sprite back from the image instead of relying on `named`, so a named icon that
        // produced no sprite still brings up the default piece.
        const bool worn = equipmentParents[j] && equipmentParents[j]->sprite;
        if (j < defaultEquipments.size()) homeui::Show(defaultEquipments[j], !worn);
    }
}

void UIPlayerInfo::RefreshHero() {
    PlayerManager* player = homeui::Player();
    DataManager* data = homeui::Data();
    // Without a player the id is 0, which shows the first portrait and hides the others.
    const int heroId = player ? player->HeroId() : 0;
    for (std::size_t i = 0; i < heroPrefabs.size(); ++i) homeui::Show(heroPrefabs[i], static_cast<int>(i) == heroId);
    const HeroInfo* hero = data ? data->GetData<HeroInfo>(heroId) : nullptr;
    homeui::SetText(lightMax, hero ? Whole(hero->lightMax) : std::string());
    RefreshFigures();
    RefreshSuit();
}

bool UIPlayerInfo::OnEquipArtifact(const EventArgs&) {
    RefreshFigures();
    return false;
}

bool UIPlayerInfo::OnUpgradeSuit(const EventArgs&) {
    // Suit level feeds the pieces on the slots as well as the figures, so both parts are redrawn.
    RefreshFigures();
    RefreshSuit();
    return false;
}

bool UIPlayerInfo::OnChangeHero(const EventArgs&) {
    RefreshHero();
    return false;
}

}  // namespace cq
