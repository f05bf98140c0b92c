// The dungeon entrance ("selectLevel"): one portal per checkpoint, open when the player has reached that
// checkpoint and showing the floor it starts at, plus the way in from the top. The first tap that the
// game takes starts the run; every later tap is ignored until the scene has changed.
//
// Authored fields: those of UIPanel, "_levelItems" [{"savePoint": checkpoint key, "enabled" {"ref"},
// "disabled" {"ref"}, "levelText" {"ref"} (Text), "button" {"ref"} (Button, optional)}]. Message for
// buttons: "Click" with the portal's index (-1: from the top).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/ui/UIPanel.h"

namespace eng {
class Button;
class GameObject;
class Text;
}  // namespace eng

namespace cq {

class UISelectLevel final : public UIPanel {
public:
    struct PortalLevelInfo {
        std::string savePoint;
        eng::GameObject* enabled = nullptr;
        eng::GameObject* disabled = nullptr;
        eng::Text* levelText = nullptr;
        eng::Button* button = nullptr;
        bool unlocked = false;
    };

    void ReadFields(eng::FieldReader& reader) override;
    void Init(ElementPool* pool) override;
    bool AcceptsMessage(std::string_view message) const override;
    void HandleMessage(std::string_view message, std::string_view argument) override;

    // Starts the run at portal `idx` (-1: from the top); ignored once a start went through.
    void Click(int idx);

    const std::vector<PortalLevelInfo>& LevelItems() const { return _levelItems; }

private:
    std::vector<PortalLevelInfo> _levelItems;
    bool _blockClicking = false;
};

}  // namespace cq
