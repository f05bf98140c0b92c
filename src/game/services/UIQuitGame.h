// The dialog the back key opens on the title: stay, or leave the game. Leaving ends the analytics
// session (what waits is written out) and then asks the application to quit.
//
// Authored fields: those of UIPanel. Messages for buttons: those of UIPanel and "QuitGame".
#pragma once

#include <string_view>

#include "game/ui/UIPanel.h"

namespace cq {

class UIQuitGame final : public UIPanel {
public:
    bool AcceptsMessage(std::string_view message) const override;
    void HandleMessage(std::string_view message, std::string_view argument) override;

    void QuitGame();
};

}  // namespace cq
