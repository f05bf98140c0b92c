// The tile detail panel: a long-pressed room's card name and description, placed beside the room on
// the side with more space; it closes when the finger lifts (CloseTileDetail) or on the back key.
//
// Authored fields: those of UIPanel, "title" and "desc" (Text, each with a UGUIL10nComp), "offset" (the
// gap to the room, reference px).
#pragma once

#include "game/frame/BusListeners.h"
#include "game/ui/UIPanel.h"

namespace eng {
class Text;
}

namespace cq {

class UIRoomDetail final : public UIPanel {
public:
    void ReadFields(eng::FieldReader& reader) override;
    void Init(ElementPool* pool) override;
    void Release() override;

    void SetRoomDetail(int card);
    void SetLayout(int x, int y);
    bool OnCloseTileDetail(const EventArgs& args);

private:
    eng::Text* title = nullptr;
    eng::Text* desc = nullptr;
    float offset = 0;
    BusListeners _listeners;
};

}  // namespace cq
