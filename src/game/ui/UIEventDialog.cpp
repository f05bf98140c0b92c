/*
 * Shows a card's text, picture and groups of parts, then hands back a single answer. Open fills
 * the parts and stores the callback, a button records its id and starts the fade, and the end of
 * the fade leads to OnCloseAnimationFinished, which answers and closes the panel. PanelMotion
 * holds the state between the click and that end.
 */
#include "game/ui/UIEventDialog.h"

#include "engine/scene/FieldReader.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/frame/EventArgs.h"
#include "game/ui/PanelFields.h"
#include "game/ui/UIManager.h"

namespace cq {

namespace {

void Show(const std::vector<eng::GameObject*>& group, bool shown) {
    for (eng::GameObject* o : group)
        if (o) o->SetActive(shown);
}

}  // namespace

void UIEventDialog::ReadFields(eng::FieldReader& reader) {
    ReadPanelAnimator(reader, "_animator", _animator);
    reader.Ref("_content", _content);
    reader.Ref("_icon", _icon);
    ReadObjectRefs(reader, "_displayGroup0", _displayGroup0);
    ReadObjectRefs(reader, "_displayGroup1", _displayGroup1);
}

void UIEventDialog::Init(ElementPool* pool) {
    BehaviourEx::Init(pool);
    _motion.SetAnimator(_animator);
    Show(_displayGroup0, false);
    Show(_displayGroup1, false);
}

void UIEventDialog::Release() {
    // Drops a fade under way without running its callback, so a released dialog sends no late
    // answer.
    _motion.Stop();
    BehaviourEx::Release();
}

bool UIEventDialog::AcceptsMessage(std::string_view message) const { return message == "OnButtonClicked"; }

void UIEventDialog::HandleMessage(std::string_view message, std::string_view argument) {
    int idx = -1;
    if (message == "OnButtonClicked" && EventArgs::ParseInt(argument, idx)) OnButtonClicked(idx);
}

void UIEventDialog::Open(const std::string& content, eng::TexturePtr texture, bool group0, bool group1,
                         std::function<void(int)> callback) {
    Show(_displayGroup0, group0);
    Show(_displayGroup1, group1);
    if (_content) _content->text = content;
    if (_icon) {
        _icon->sprite = std::move(texture);
        // No picture: the icon's place stays empty rather than showing a blank tile.
        _icon->Object()->SetActive(_icon->sprite != nullptr);
    }
    // Reset because a reused dialog still holds the id of its last answer.
    _clickedButtonID = -1;
    _callback = std::move(callback);
    _motion.Open();
}

void UIEventDialog::OnButtonClicked(int idx) {
    // The first answer counts: a second tap while the dialog fades out changes nothing.
    if (_motion.Closing()) return;
    if (_callback) _clickedButtonID = idx;
    Close();
}

void UIEventDialog::Close() {
    _motion.Close([this] { OnCloseAnimationFinished(); });
}

void UIEventDialog::OnCloseAnimationFinished() {
    // Moved out and cleared before the call, so a second pass finds no callback to run. The panel
    // itself is closed only after the answer has been given.
    auto callback = std::move(_callback);
    _callback = nullptr;
    if (callback) callback(_clickedButtonID);
    if (_icon) _icon->sprite = nullptr;
    if (UIManager* ui = UIManager::Instance()) ui->CloseUI(Object());
    else eng::GameObject::Destroy(Object());
}

}  // namespace cq
