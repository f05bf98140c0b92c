/*
 * Turns a localization key and its values into label text, through the label's UGUIL10nComp where
 * it has one.
 */
#include "game/ui/PanelText.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/localization/L10n.h"
#include "game/localization/UGUIL10nComp.h"

namespace cq {

std::string Localize(const std::string& key) { return L10n::Table().Item(key); }

void SetLocalizedText(eng::Text* label, const std::string& key, const eng::FormatArgs& args) {
    // An optional label may be null; nothing is then looked up.
    if (!label) return;
    if (auto* l10n = label->Object()->GetComponent<UGUIL10nComp>()) {
        l10n->SetKey(key);
        l10n->SetText(args);
        return;
    }
    label->text = eng::FormatList(Localize(key), args);
}

}  // namespace cq
