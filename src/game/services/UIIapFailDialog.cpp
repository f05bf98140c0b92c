/*
 * Shows the two strings passed to SetInfo, skipping either text that the authored panel leaves
 * unlinked.
 */
#include "game/services/UIIapFailDialog.h"

#include "engine/scene/FieldReader.h"
#include "engine/ui/Text.h"

namespace cq {

void UIIapFailDialog::ReadFields(eng::FieldReader& reader) {
    UIPanel::ReadFields(reader);
    reader.Ref("_item", _item);
    reader.Ref("_info", _info);
}

void UIIapFailDialog::SetInfo(const std::string& id, const std::string& info) {
    if (_item) _item->text = id;
    if (_info) _info->text = info;
}

}  // namespace cq
