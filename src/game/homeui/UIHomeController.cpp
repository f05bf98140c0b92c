/*
 * Drives the home screen's marks and best floor and forwards its buttons. LocalUpdate reads the
 * state from HomeSceneController on each call and keeps no pointer to it, so the scene may appear
 * later than the panel. Play and PlayTutorial go to that scene and OpenUI to UIManager; each does
 * nothing when its target does not exist.
 */
#include "game/homeui/UIHomeController.h"

#include "engine/scene/FieldReader.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/audio/BackgroundMusic.h"
#include "game/frame/GameManager.h"
#include "game/home/HomeSceneController.h"
#include "game/homeui/HomeUIParts.h"
#include "game/ui/PanelText.h"
#include "game/ui/UIManager.h"

namespace cq {

void UIHomeController::ReadFields(eng::FieldReader& reader) {
    reader.RefObject("shardMark", shardMark);
    reader.RefObject("heroMark", heroMark);
    reader.RefObject("taskMark", taskMark);
    reader.Ref("bestFloor", bestFloor);
}

void UIHomeController::Init(ElementPool* pool) {
    BehaviourEx::Init(pool);
    // Forgets the last floor shown, so that the LocalUpdate call below writes the text again.
    _shownBest = -1;
    if (GameManager* game = GameManager::Instance())
        if (auto* music = dynamic_cast<BackgroundMusic*>(game->Music())) music->PlayHomeMusic();
    LocalUpdate(0);
}

void UIHomeController::LocalUpdate(float) {
    // The marks belong to the home scene, which may come up a frame after this panel.
    const HomeSceneController* home = HomeSceneController::Instance();
    homeui::Show(shardMark, home && home->ShardWarning());
    homeui::Show(heroMark, home && home->CallWarning());
    homeui::Show(taskMark, home && home->TaskWarning());
    const int best = home ? home->BestFloors() : 1;
    // The text is localized only when the number changes. Without a home scene it shows 1; if the
    // scene then reports 7, it is rewritten once.
    if (best != _shownBest && bestFloor) {
        _shownBest = best;
        SetLocalizedText(bestFloor, "ids_home_best_floor", {best});
    }
}

bool UIHomeController::AcceptsMessage(std::string_view message) const {
    return message == "Play" || message == "PlayTutorial" || message == "OpenUI";
}

void UIHomeController::HandleMessage(std::string_view message, std::string_view argument) {
    // Any name other than the two tested here ends up in OpenUI, so a new message needs its own
    // branch as well as a place in AcceptsMessage.
    if (message == "Play") Play();
    else if (message == "PlayTutorial") PlayTutorial();
    else OpenUI(std::string(argument));
}

void UIHomeController::Play() {
    if (HomeSceneController* home = HomeSceneController::Instance()) home->ClickGame();
}

void UIHomeController::PlayTutorial() {
    if (HomeSceneController* home = HomeSceneController::Instance()) home->ClickTutorialGame();
}

void UIHomeController::OpenUI(const std::string& uiname) {
    if (UIManager* ui = UIManager::Instance()) ui->DisplayUI(uiname);
}

}  // namespace cq
