/*
 * Gives the home screens null-tolerant access to the managers and to their widgets. Account builds
 * on Player and ShardCount on Account, so one missing link ends as a null or a 0 instead of a
 * crash. No pointer is cached here: each call asks the singletons again.
 */
#include "game/homeui/HomeUIParts.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/command/CommandSeam.h"
#include "game/data/DataManager.h"
#include "game/frame/GameEventDispatcher.h"
#include "game/frame/GameManager.h"
#include "game/home/PlayerManager.h"
#include "game/ui/IconTexture.h"
#include "game/ui/PanelText.h"

namespace cq::homeui {

PlayerManager* Player() {
    GameManager* game = GameManager::Instance();
    return game ? game->PlayerManager() : nullptr;
}

Account4* Account() {
    PlayerManager* player = Player();
    return player ? player->Account() : nullptr;
}

DataManager* Data() { return DataManager::Instance(); }

// Without a dispatcher the event is dropped and the caller is not told, unlike Issue, which
// returns a reason.
void Raise(std::string_view name, const EventArgs& args) {
    if (EventDispatcher* bus = GameEventDispatcher::Instance()) bus->Call(name, args);
}

std::string Issue(const cmd::Command& command) {
    CommandSeam* seam = CommandSeam::Screen();
    return seam ? seam->Issue(command) : std::string("no screen takes commands");
}

void SetText(eng::Text* label, const std::string& value) {
    if (label) label->text = value;
}

void SetKeyText(eng::Text* label, const std::string& key) { SetLocalizedText(label, key); }

void SetColor(eng::Text* label, eng::Color color) {
    if (label) label->style.color = color;
}

void Show(eng::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

// Hides the button's whole object, while SetUsable leaves it visible and only stops interaction.
void Show(eng::Button* button, bool shown) {
    if (button) button->Object()->SetActive(shown);
}

void SetUsable(eng::Button* button, bool usable) {
    if (button) button->interactable = usable;
}

// The colour is rewritten on each call, so a caller that wants a tint must set it afterwards.
void SetIcon(eng::Image* image, const eng::AssetPtr& asset) {
    if (!image) return;
    image->sprite = asset ? IconTexture(asset) : nullptr;
    image->color = image->sprite ? eng::Color::White() : eng::Color{0, 0, 0, 0};
}

int ShardCount(const std::string& key) {
    const Account4* account = Account();
    return account ? account->GetShardCount(key) : 0;
}

}  // namespace cq::homeui
