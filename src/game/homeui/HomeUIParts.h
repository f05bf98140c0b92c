// What the home screens share: the managers and the account they read, the bus they raise the player's
// choices on, and the small edits every panel makes to its labels, pictures, buttons and objects (each
// doing nothing for a field the template left out).
#pragma once

#include <string>
#include <string_view>

#include "engine/archive/AssetArchive.h"
#include "engine/render/Color.h"
#include "game/command/Command.h"
#include "game/frame/EventArgs.h"

namespace eng {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace eng

namespace cq {

class Account4;
class DataManager;
class PlayerManager;

namespace homeui {

PlayerManager* Player();
Account4* Account();
DataManager* Data();
void Raise(std::string_view name, const EventArgs& args);
// Hands the player's intent to the screen's command seam: empty when carried out, else why not (also
// when the game runs without a screen seam, and then nothing happens).
std::string Issue(const cmd::Command& command);

void SetText(eng::Text* label, const std::string& value);
// The label shows the localized text of `key`.
void SetKeyText(eng::Text* label, const std::string& key);
void SetColor(eng::Text* label, eng::Color color);
void Show(eng::GameObject* object, bool shown);
void Show(eng::Button* button, bool shown);
void SetUsable(eng::Button* button, bool usable);
// The picture of an archive icon; an image without one shows nothing rather than a white box.
void SetIcon(eng::Image* image, const eng::AssetPtr& asset);

// The shards of that key the account holds.
int ShardCount(const std::string& key);

}  // namespace homeui
}  // namespace cq
