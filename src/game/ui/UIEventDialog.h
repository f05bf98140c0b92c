// The dialog a card event opens: a text, the card's picture, and one of two groups of parts (those of a
// failed check, those of a passed one), with buttons that answer the card by their ids. The answer goes
// back once the dialog has finished closing; a dialog closed without a button answers -1.
//
// Authored fields: "_animator" {"ref"}, "_content" {"ref"} to a Text, "_icon" {"ref"} to an Image
// (optional), "_displayGroup0" and "_displayGroup1" (lists of objects). Message for buttons:
// "OnButtonClicked" with the button's id as argument. Deliberately no back-key handler: a card waits for
// a real answer.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Texture.h"
#include "game/frame/BehaviourEx.h"
#include "game/ui/PanelMotion.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

namespace cq {

class UIEventDialog final : public BehaviourEx {
public:
    void Init(ElementPool* pool) override;
    void Release() override;
    void ReadFields(eng::FieldReader& reader) override;
    bool AcceptsMessage(std::string_view message) const override;
    void HandleMessage(std::string_view message, std::string_view argument) override;

    void Open(const std::string& content, eng::TexturePtr texture, bool group0, bool group1,
              std::function<void(int)> callback);
    void OnButtonClicked(int idx);
    void Close();
    void OnCloseAnimationFinished();

    int ClickedButtonID() const { return _clickedButtonID; }

private:
    eng::Animator* _animator = nullptr;
    eng::Text* _content = nullptr;
    eng::Image* _icon = nullptr;
    std::vector<eng::GameObject*> _displayGroup0;
    std::vector<eng::GameObject*> _displayGroup1;
    int _clickedButtonID = -1;
    std::function<void(int)> _callback;
    PanelMotion _motion;
};

}  // namespace cq
