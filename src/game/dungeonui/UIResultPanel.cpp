/*
 * Gathers a run's floor, room, kill and coin counts when the panel is set up, multiplies each by
 * the hero's factor and shows the parts and their sum. Init does all the reading once, and each
 * ScoreBlock then keeps and displays its own numbers. Release announces the end of the run on the
 * event bus, so taking the panel down has an effect beyond the interface.
 */
#include "game/dungeonui/UIResultPanel.h"

#include "engine/platform/Folders.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/battle/BattleManager.h"
#include "game/data/DataManager.h"
#include "game/data/HeroList.h"
#include "game/dungeon/DungeonServices.h"
#include "game/dungeon/LevelManager.h"
#include "game/dungeon/MapManager.h"
#include "game/frame/EventNames.h"
#include "game/frame/GameConstant.h"
#include "game/frame/GameEventDispatcher.h"
#include "game/frame/GameManager.h"
#include "game/frame/ServiceControls.h"
#include "game/home/PlayerManager.h"
#include "game/save/Account.h"
#include "game/ui/PanelText.h"

namespace cq {

void ScoreBlock::ReadFields(eng::FieldReader& reader) {
    reader.Ref("scoreField", scoreField);
    reader.Ref("factorField", factorField);
    reader.RefObject("newLabel", newLabel);
}

// The three values are stored before the label is set because IsNew compares the stored ones. The
// mark needs a score strictly above the reference: 12 against 12 shows none, 13 against 12 does.
// The factor is shown with a multiplication sign, so 10 reads "×10".
void ScoreBlock::InitUI(int s, int r, int f) {
    score = s;
    reference = r;
    factor = f;
    if (scoreField) scoreField->text = std::to_string(score);
    if (factorField) factorField->text = "\u00d7" + std::to_string(factor);
    if (newLabel) newLabel->SetActive(IsNew());
}

void UIResultPanel::ReadFields(eng::FieldReader& reader) {
    UIPanel::ReadFields(reader);
    reader.Ref("_floorScore", _floorScore);
    reader.Ref("_roomScore", _roomScore);
    reader.Ref("_coinScore", _coinScore);
    reader.Ref("_killScore", _killScore);
    reader.Ref("_scoreSummary", _scoreSummary);
    reader.Ref("_returnHomeBtn", _returnHomeBtn);
    reader.Ref("_shareBtn", _shareBtn);
}

namespace {

// Null when there is no game or when its share controller is not a ShareControl; Init and Share
// both rely on this one test.
ShareControl* Sharing() {
    GameManager* game = GameManager::Instance();
    return game ? dynamic_cast<ShareControl*>(game->ShareController<eng::Component>()) : nullptr;
}

}  // namespace

void UIResultPanel::Init(ElementPool* pool) {
    UIPanel::Init(pool);
    if (_shareBtn) _shareBtn->interactable = Sharing() != nullptr;
    GameManager* game = GameManager::Instance();
    // Without a game the scores, the total and the sound are all skipped; only the share button
    // has been set.
    if (!game) return;
    const LevelManager* level = game->LevelManager();
    const MapManager* map = game->MapManager();
    const BattleManager* battle = game->BattleManager();
    const PlayerManager* players = game->PlayerManager();
    const DataManager* data = DataManager::Instance();
    const HeroInfo* hero = players && data ? data->GetData<HeroInfo>(players->HeroId()) : nullptr;
    const Account4* account = players ? players->Account() : nullptr;
    // A missing manager counts as zero, and so does every factor when the hero's data is not
    // found, so the panel still fills in.
    const int floor = level ? level->GetRealLevel() : 0;
    const int rooms = map ? map->ExploredTile() : 0;
    const int kills = battle ? battle->KilledCnt() : 0;
    const int coins = level ? level->Coin() : 0;
    const int f0 = hero ? hero->floorScoreFactor : 0;
    const int f1 = hero ? hero->roomScoreFactor : 0;
    const int f2 = hero ? hero->killScoreFactor : 0;
    const int f3 = hero ? hero->coinScoreFactor : 0;
    // Floors are measured against the stored best plus one: with a best of 4 the reference is 5,
    // so floor 5 gets no mark and floor 6 does. The other three use the stored best as it is.
    // Without an account the reference is 0 and any positive count is marked new.
    if (_floorScore) _floorScore->InitUI(floor, account ? account->bestFloors + 1 : 0, f0);
    if (_roomScore) _roomScore->InitUI(rooms, account ? account->bestRooms : 0, f1);
    if (_killScore) _killScore->InitUI(kills, account ? account->bestKills : 0, f2);
    if (_coinScore) _coinScore->InitUI(coins, account ? account->bestCoins : 0, f3);
    // For example, 3 floors at 100, 20 rooms at 5, 7 kills at 10 and 50 coins at 1 give 300 + 100
    // + 70 + 50 = 520.
    _summary = floor * f0 + rooms * f1 + kills * f2 + coins * f3;
    if (_scoreSummary) _scoreSummary->text = std::to_string(_summary);
    DungeonServices::PlaySfx(std::string(kOpenSfx));
}

void UIResultPanel::Release() {
    UIPanel::Release();
    // The run ends when the panel goes on its own (closed, or cleared by the manager); when the whole
    // interface goes with its scene (the game stopping), there is no run left to end.
    const eng::GameObject* root = Object()->Parent();
    // A panel with no parent at all still sends ExitLevel; only a parent already destroyed holds
    // it back.
    if (root && root->IsDestroyed()) return;
    if (EventDispatcher* bus = GameEventDispatcher::Instance()) bus->Call(EventNames::ExitLevel);
}

bool UIResultPanel::AcceptsMessage(std::string_view message) const {
    return message == "Share" || UIPanel::AcceptsMessage(message);
}

void UIResultPanel::HandleMessage(std::string_view message, std::string_view argument) {
    if (message == "Share") Share();
    else UIPanel::HandleMessage(message, argument);
}

void UIResultPanel::Share() {
    ShareControl* share = Sharing();
    if (!share) return;
    const std::string picture = eng::Folders::Assets() + "/" + std::string(GameConstant::deadSharePicPath);
    share->OnShareTextWithImage(picture, Localize(std::string(GameConstant::facebookLevelDescIds)), GameConstant::shareLinkURL());
}

}  // namespace cq
