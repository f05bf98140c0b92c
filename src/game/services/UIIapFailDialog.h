// The dialog that says a purchase did not go through: which pack, and why.
//
// Authored fields: those of UIPanel, "_item" and "_info" {"ref"} Texts.
#pragma once

#include <string>

#include "game/ui/UIPanel.h"

namespace eng {
class Text;
}

namespace cq {

class UIIapFailDialog final : public UIPanel {
public:
    void ReadFields(eng::FieldReader& reader) override;
    void SetInfo(const std::string& id, const std::string& info);

private:
    eng::Text* _item = nullptr;
    eng::Text* _info = nullptr;
};

}  // namespace cq
