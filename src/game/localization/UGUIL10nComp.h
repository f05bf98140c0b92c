// Put next to a Text label: shows the text of its key in the current language and refreshes itself when
// the language changes. With _autoRefresh off the text is a format filled with the values of SetText.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Format.h"
#include "game/frame/BehaviourEx.h"
#include "game/frame/BusListeners.h"

namespace eng {
class Text;
}

namespace cq {

class EventArgs;

class UGUIL10nComp final : public BehaviourEx {
public:
    void ReadFields(eng::FieldReader& reader) override;
    void Init(ElementPool* pool) override;
    void Release() override;

    // Takes effect at the next Refresh (SetText, a language change, or the next Init).
    void SetKey(const std::string& key) { _key = key; }
    const std::string& Key() const { return _key; }
    // The format's values, each kept as its text, then Refresh.
    void SetText(const eng::FormatArgs& ps);
    void Refresh();

    bool OnLanguageChanged(const EventArgs& args);

private:
    eng::Text* TextComp();

    std::string _key;
    bool _autoRefresh = true;
    eng::Text* _text = nullptr;
    std::vector<std::string> _params;
    BusListeners _listeners;
};

}  // namespace cq
