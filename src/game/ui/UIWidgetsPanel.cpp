/*
 * Fills an authored list with numbered, localized rows when the panel starts, passing over a row
 * or label it cannot get.
 */
#include "game/ui/UIWidgetsPanel.h"

#include "engine/scene/FieldReader.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/ui/PanelText.h"
#include "game/ui/UIList.h"

namespace cq {

void UIWidgetsPanel::ReadFields(eng::FieldReader& reader) {
    UIPanel::ReadFields(reader);
    reader.Ref("_list", _list);
    reader.Field("_rows", _rows);
    reader.Field("_rowKey", _rowKey);
    if (_rows < 0 || _rows > 100) reader.Fail("_rows", "expected 0 to 100 rows");
}

void UIWidgetsPanel::Start() {
    if (!_list) return;
    // Rows already in the list would add to the new ones. Numbering starts at 1, so `_rows` = 3
    // shows 1, 2 and 3.
    _list->Clear();
    for (int i = 1; i <= _rows; ++i) {
        UIListElement* row = _list->GetItem();
        eng::GameObject* label = row ? row->Object()->FindChild("Label") : nullptr;
        if (auto* text = label ? label->GetComponent<eng::Text>() : nullptr) SetLocalizedText(text, _rowKey, {i});
    }
}

}  // namespace cq
