// The small dialogs that show what one card action did, one after the other: a text and, for items, their
// icons. The UI manager queues them; each calls back once it has finished closing so the next can show.
//
// Authored fields: ActionDialog "_animator" {"ref"}; ExplorerDialog and ValueChangeDialog "text" {"ref"}
// to a Text; ItemListDialog "items" (objects), "textures" (Images), "itemText" (Text), "noItemText"
// (object). Messages for buttons: "Close" on every dialog, "Pass" on ExplorerDialog.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vec2.h"
#include "game/frame/BehaviourEx.h"
#include "game/frame/EventArgs.h"
#include "game/ui/PanelMotion.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

namespace cq {

class ActionDialog : public BehaviourEx {
public:
    void Init(ElementPool* pool) override;
    void Release() override;
    void ReadFields(eng::FieldReader& reader) override;
    bool AcceptsMessage(std::string_view message) const override;
    void HandleMessage(std::string_view message, std::string_view argument) override;

    virtual void FormatArguments(const std::string& content, const EventArgs* args);
    virtual void Clear();

    // `args` may be null (the action gave no result): the dialog then shows its form without values.
    void Open(const std::string& content, const EventArgs* args, std::function<void()> callback);
    void Close();
    void OnCloseAnimationFinished();
    bool OnEscapeKey(const EventArgs& args);

private:
    eng::Animator* _animator = nullptr;
    std::function<void()> _callback;
    BusListeners _escapeListener;
    PanelMotion _motion;
};

// Tells what the card's success did and lets the player explore the tile the hero stands on.
class ExplorerDialog final : public ActionDialog {
public:
    void ReadFields(eng::FieldReader& reader) override;
    bool AcceptsMessage(std::string_view message) const override;
    void HandleMessage(std::string_view message, std::string_view argument) override;
    void FormatArguments(const std::string& content, const EventArgs* args) override;

    void Pass();

    eng::Text* text = nullptr;
};

// The items an action gave or took, with their icons and names.
class ItemListDialog final : public ActionDialog {
public:
    void ReadFields(eng::FieldReader& reader) override;
    void FormatArguments(const std::string& content, const EventArgs* args) override;
    void Clear() override;

    std::vector<eng::GameObject*> items;
    std::vector<eng::Image*> textures;
    eng::Text* itemText = nullptr;
    eng::GameObject* noItemText = nullptr;

private:
    // Fewer items than slots stand centred on the row the slots make.
    void CentreShown(int shown);
    std::vector<eng::Vec2> _slotPlaces;  // the slots' authored places, read on first use
};

// A change of a value (coins, light, HP) with the amounts.
class ValueChangeDialog final : public ActionDialog {
public:
    void ReadFields(eng::FieldReader& reader) override;
    void FormatArguments(const std::string& content, const EventArgs* args) override;

    eng::Text* text = nullptr;
};

}  // namespace cq
