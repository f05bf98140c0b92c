// The quit dialog of a run: its confirm button leaves the run and shows the result panel, at most once
// for this dialog.
//
// Authored fields: those of UIPanel. Messages: "QuitOpenUI", and UIPanel's "Close" and "OpenUI".
#pragma once

#include <string_view>

#include "game/ui/UIPanel.h"

namespace eng {
class GameObject;
}

namespace cq {

class UIQuitAdventure final : public UIPanel {
public:
    bool AcceptsMessage(std::string_view message) const override;
    void HandleMessage(std::string_view message, std::string_view argument) override;

    void QuitOpenUI();
    bool HasShownResult() const { return _ui_result != nullptr; }

private:
    eng::GameObject* _ui_result = nullptr;
};

}  // namespace cq
