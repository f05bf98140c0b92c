// A one-line text entry (cheat and debug panels). A tap focuses it and asks the device for text entry
// (Input::SetTextInputActive); typed text arrives as Text input events ("\b" erases the last
// character, "\r" submits and ends the entry); a press anywhere else ends it too. It draws its text,
// or the placeholder while empty, inside its rectangle, with a caret while focused.
// Authored: "text", "placeholder", "characterLimit" (code points; 0: none), "fontSize", "color",
// "placeholderColor", "interactable", "onEndEdit" (bindings; without an argument they get the text).
#pragma once

#include <functional>
#include <string>

#include "engine/render/Color.h"
#include "engine/ui/Listeners.h"
#include "engine/ui/MessageBinding.h"
#include "engine/ui/Selectable.h"

namespace eng {

class Input;

class InputField final : public Selectable {
public:
    std::string placeholder;
    int characterLimit = 0;
    float fontSize = 20;
    Color color{0xF3, 0xEB, 0xDD, 255};
    Color placeholderColor{0xA9, 0xA2, 0x93, 255};

    void ReadFields(FieldReader& reader) override;

    const std::string& Text() const { return _text; }
    // Replaces the text (cut to the limit, control characters dropped); listeners hear a change.
    void SetText(const std::string& text);
    bool IsFocused() const { return _focused; }
    void Focus();
    // Ends the entry: onEndEdit bindings and end listeners hear the text.
    void EndEdit();
    int AddListener(std::function<void(const std::string&)> listener) { return _changed.Add(std::move(listener)); }
    int AddEndEditListener(std::function<void(const std::string&)> listener) { return _ended.Add(std::move(listener)); }
    void RemoveListener(int id) {
        _changed.Remove(id);
        _ended.Remove(id);
    }
    // Takes this frame's typed text from `input` (the frame loop's Input when not given).
    void ReadInput(Input& input);

    void OnPointerClick(const PointerEventData& data) override;

protected:
    void Update() override;
    void Draw(Canvas& canvas) override;
    void OnDestroy() override;

private:
    std::string Clean(const std::string& text) const;

    std::string _text;
    bool _focused = false;
    Listeners<const std::string&> _changed;
    Listeners<const std::string&> _ended;
    MessageBindings _onEndEdit;
};

}  // namespace eng
