/*
 * Edits a single line of text while focused. A click gives focus and turns text input on; each
 * frame's events then change the text through SetText until Enter, a press outside or the loss of
 * interactability ends the edit. Every new text passes through Clean, so the stored text holds no
 * control characters and respects the limit.
 */
#include "engine/ui/InputField.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/input/Input.h"
#include "engine/render/Canvas.h"
#include "engine/render/Utf8.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFields.h"

namespace eng {
namespace {

constexpr float kInset = 8;       // reference pixels between the frame and the text
constexpr float kCaretWidth = 2;

}  // namespace

void InputField::ReadFields(FieldReader& reader) {
    Selectable::ReadFields(reader);
    std::string text;
    reader.Field("text", text);
    reader.Field("placeholder", placeholder);
    reader.Field("characterLimit", characterLimit);
    if (characterLimit < 0) reader.Fail("characterLimit", "expected 0 (no limit) or more");
    reader.Field("fontSize", fontSize);
    if (fontSize <= 0) reader.Fail("fontSize", "expected a size above 0");
    ReadColor(reader, "color", color);
    ReadColor(reader, "placeholderColor", placeholderColor);
    _onEndEdit.Read(reader, "onEndEdit", *this);
    // Comes after the limit is read, since Clean uses it, and assigns directly so that loading
    // does not call the change listeners.
    _text = Clean(text);
}

std::string InputField::Clean(const std::string& text) const {
    std::string out;
    int count = 0;
    // Counts code points, not bytes, and skipped control characters use up none of the limit: with
    // a limit of 3, "a", tab, "bcd" becomes "abc".
    for (char32_t cp : DecodeUtf8(text)) {
        if (cp < 0x20 || cp == 0x7F) continue;
        if (characterLimit > 0 && count >= characterLimit) break;
        AppendUtf8(out, cp);
        ++count;
    }
    return out;
}

void InputField::SetText(const std::string& text) {
    std::string clean = Clean(text);
    // Compared after cleaning, so typing into a full field changes nothing and calls no listener.
    if (clean == _text) return;
    _text = std::move(clean);
    _changed.Call(_text);
}

void InputField::Focus() {
    if (!IsInteractable()) return;
    _focused = true;
    Input::Instance().SetTextInputActive(true);
}

void InputField::EndEdit() {
    if (!_focused) return;
    // Cleared before the callbacks, so a listener that calls EndEdit again returns at once.
    _focused = false;
    Input::Instance().SetTextInputActive(false);
    _ended.Call(_text);
    _onEndEdit.Send(Object(), _text);
}

void InputField::OnPointerClick(const PointerEventData&) { Focus(); }

void InputField::ReadInput(Input& input) {
    if (!_focused) return;
    if (!IsInteractable()) return EndEdit();
    auto* rt = Object()->GetComponent<RectTransform>();
    for (const InputEvent& e : input.Events()) {
        // Ending the edit leaves the loop, so later events of the same frame do not reach this
        // field.
        if (e.kind == InputEvent::Kind::PointerDown && rt &&
            !rt->ScreenRect(RectTransform::ScreenSize()).Contains(e.position))
            return EndEdit();
        if (e.kind != InputEvent::Kind::Text) continue;
        if (e.text == "\r") return EndEdit();
        if (e.text == "\b") {
            // Backspace removes a whole code point; dropping the last byte could leave a broken
            // UTF-8 sequence.
            std::vector<char32_t> cps = DecodeUtf8(_text);
            if (cps.empty()) continue;
            cps.pop_back();
            std::string shorter;
            for (char32_t cp : cps) AppendUtf8(shorter, cp);
            SetText(shorter);
        } else {
            SetText(_text + e.text);
        }
    }
}

void InputField::Update() { ReadInput(Input::Instance()); }

void InputField::Draw(Canvas& canvas) {
    auto* rt = Object()->GetComponent<RectTransform>();
    if (!rt) return;
    Vec2 screen = canvas.Size();
    float px = rt->PixelScale(screen);
    Rect r = rt->ScreenRect(screen);
    Rect box{r.x + kInset * px, r.y, std::max(0.0f, r.w - 2 * kInset * px), r.h};
    TextStyle style;
    style.size = std::round(fontSize * px);
    style.valign = VAlign::Middle;
    style.wrap = false;
    style.richText = false;
    bool empty = _text.empty();
    style.color = empty ? placeholderColor : color;
    // The end of a long entry stays in view: the text is cut to the box on the left as it grows.
    Vec2 size = empty ? Vec2{} : canvas.MeasureText(_text, style);
    Rect textBox = box;
    // Text 130 wide in a box of 100 starts 30 further left, and the clip hides its beginning.
    if (size.x > box.w) textBox.x -= size.x - box.w;
    canvas.PushClip(box);
    canvas.DrawText(empty ? placeholder : _text, textBox, style);
    if (_focused) {
        float x = textBox.x + size.x + 1;
        float h = style.size * 1.2f;
        canvas.FillRect({x, r.y + (r.h - h) / 2, kCaretWidth * px, h}, color);
    }
    canvas.PopClip();
}

void InputField::OnDestroy() {
    // Releases text input if destroyed in mid-edit, without running the end-of-edit callbacks.
    if (_focused) Input::Instance().SetTextInputActive(false);
    _changed.Clear();
    _ended.Clear();
}

}  // namespace eng
