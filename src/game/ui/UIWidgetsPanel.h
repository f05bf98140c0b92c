// The review panel that shows one of every widget kind, so a change to the look of any of them shows in
// the screenshots: it fills its list with a few numbered rows when it opens.
//
// Authored fields: those of UIPanel, "_list" {"ref"} to a UIList whose element has a Text child "Label",
// "_rows" (how many rows), "_rowKey" (the localization key of a row's text, {0} the row's number).
#pragma once

#include <string>

#include "game/ui/UIPanel.h"

namespace cq {

class UIList;

class UIWidgetsPanel final : public UIPanel {
public:
    void ReadFields(eng::FieldReader& reader) override;

protected:
    // After every object of the panel is awake, so the list has set itself up.
    void Start() override;

private:
    UIList* _list = nullptr;
    int _rows = 0;
    std::string _rowKey;
};

}  // namespace cq
