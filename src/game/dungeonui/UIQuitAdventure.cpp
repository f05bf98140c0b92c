#include "game/dungeonui/UIQuitAdventure.h"

#include "game/command/CommandSeam.h"
#include "game/dungeonui/DungeonUIHelpers.h"

namespace cq {

bool UIQuitAdventure::AcceptsMessage(std::string_view message) const {
    return message == "QuitOpenUI" || UIPanel::AcceptsMessage(message);
}

void UIQuitAdventure::HandleMessage(std::string_view message, std::string_view argument) {
    if (message == "QuitOpenUI") QuitOpenUI();
    else UIPanel::HandleMessage(message, argument);
}

void UIQuitAdventure::QuitOpenUI() {
    if (_ui_result) return;
    // On screen the seam hears that the player leaves (and may refuse it, a floor change under way).
    if (CommandSeam* seam = CommandSeam::Screen(); seam && !seam->Issue(cmd::GoHome{}).empty()) return;
    _ui_result = ShowRunResult();
    Close();
}

}  // namespace cq
