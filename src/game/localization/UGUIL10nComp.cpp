/*
 * Shows the text of _key in the Text component of the same object and renews it when the language
 * changes. With _autoRefresh set, Init fills the label and the text is shown as written; otherwise
 * SetText supplies the values for its placeholders.
 */
#include "game/localization/UGUIL10nComp.h"

#include "engine/scene/FieldReader.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/frame/EventNames.h"
#include "game/frame/GameEventDispatcher.h"
#include "game/localization/L10n.h"

namespace cq {

namespace {
constexpr int kPriority = 200;
}

void UGUIL10nComp::ReadFields(eng::FieldReader& reader) {
    reader.Field("_key", _key);
    reader.Field("_autoRefresh", _autoRefresh);
}

void UGUIL10nComp::Init(ElementPool* pool) {
    BehaviourEx::Init(pool);
    if (_autoRefresh) Refresh();
    // The test keeps a repeated Init from adding the handler twice.
    if (_listeners.Empty())
        _listeners.Add(EventNames::LanguageChanged, EventHandler::Bind<&UGUIL10nComp::OnLanguageChanged>(this), kPriority);
}

void UGUIL10nComp::Release() {
    // The handler is bound to this component, so it is removed before the base class releases it.
    _listeners.Clear();
    BehaviourEx::Release();
}

void UGUIL10nComp::SetText(const eng::FormatArgs& ps) {
    _params.clear();
    _params.reserve(ps.size());
    // Kept as strings so that a language change can format the new text with the same values.
    for (const auto& p : ps) _params.push_back(p.ToString(""));
    Refresh();
}

void UGUIL10nComp::Refresh() {
    eng::Text* label = TextComp();
    if (!label) return;
    const std::string& text = L10n::Table()[_key];
    if (_autoRefresh) {
        label->text = text;
        return;
    }
    eng::FormatArgs args(_params.begin(), _params.end());
    label->text = eng::FormatList(text, args);
}

bool UGUIL10nComp::OnLanguageChanged(const EventArgs&) {
    Refresh();
    return false;
}

eng::Text* UGUIL10nComp::TextComp() {
    // A Text that is not found is looked for again on the next call.
    if (!_text && Object()) _text = Object()->GetComponent<eng::Text>();
    return _text;
}

}  // namespace cq
