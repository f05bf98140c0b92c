// The single owner of the panels on screen: builds them by name from the authored table of templates
// under the UI root, keeps the panels now shown and the screens a covering panel hid, queues the small
// dialogs card actions open so they show one at a time, turns the back key into EscapeKey (newest panel
// first), mirrors the scene changes (everything goes, the scene's base panels come), and places tile
// positions on the interface.
//
// Authored fields: "_uiRoot" {"ref"} (the object with the reference canvas's RectTransform) and "_uiList"
// [{"ui": "panel name", "overlapped": bool}]; each named template is read from the "ui_prefabs" archive
// when the manager is created, so the manager lives in the "game" scene, which opens once the archives
// are in.
#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "game/frame/BusListeners.h"
#include "game/frame/EventArgs.h"
#include "game/frame/SceneSingleton.h"

namespace cq {

class UIManager final : public SceneSingleton<UIManager> {
public:
    struct UIInfo {
        std::string name;
        std::shared_ptr<const eng::Template> ui;
        bool overlapped = false;
    };
    struct UIStateSave {
        std::vector<eng::GameObject*> uis;
    };
    struct ActionDialogInfo {
        std::string dialog;
        std::string content;
        EventArgsPtr args;
        int serial = 0;  // tells a late close of an earlier dialog from the one now at the head
    };

    void Init(ElementPool* pool) override;
    void Release() override;
    void LocalUpdate(float deltaTime) override;
    void ReadFields(eng::FieldReader& reader) override;

    // The new panel, or none (logged once per name) when no template has that name.
    eng::GameObject* DisplayUI(const std::string& uiname);
    void CloseUI(const std::string& uiname);
    void CloseUI(eng::GameObject* panel);
    int GetCurUICount() const { return static_cast<int>(_curUIs.size()); }
    const std::vector<eng::GameObject*>& CurUIs() const { return _curUIs; }
    const std::vector<UIStateSave>& SavedUIState() const { return _savedUIState; }
    bool HasTemplate(const std::string& uiname) const { return _uiDict.count(uiname) > 0; }
    // Where starting must not wait (the browser's page): the panels' templates are read one per frame
    // after the start, or when first shown, instead of all at once; a template that does not read is
    // then told when it is read. Off unless set.
    static void SetPanelsReadLater(bool on);
    // The panel names of the authored table, in order.
    std::vector<std::string> ListedPanels() const;

    void OpenActionDialog(const std::string& dialogname, const std::string& content, EventArgsPtr args);
    std::size_t PendingActionDialogs() const { return _actionDialogStack.size(); }
    // The dialog's object id, or -1 when the panel could not be shown (the callback then hears -1 at once).
    int OpenEventDialog(const std::string& dialogname, const std::string& desc, eng::TexturePtr icon, bool succ,
                        std::function<void(int)> callback);
    void CheckActionDialog();

    // A position on the floor (in the level view's own units) in screen pixels, through the level view's
    // placement; unchanged, with a logged fault, when no level is loaded.
    eng::Vec2 WorldPosToScreen(eng::Vec2 position) const;
    // The same position in the UI root's reference pixels, from its top-left corner.
    eng::Vec2 WorldPosToUI(eng::Vec2 position) const;
    // The object that holds the reference canvas every panel is placed on.
    eng::GameObject* UIRoot() const { return _uiRoot; }

    // Plugs the card dialogs and panel requests of a run into the panels (the game does this in play).
    static void ConnectDungeonServices();

    // Scene-change and system handlers (registered when the manager is set up).
    bool OnLoadHome(const EventArgs& args);
    bool OnLoadDungeon(const EventArgs& args);
    bool OnEnterTitle(const EventArgs& args);
    bool OnArtifactSetComplete(const EventArgs& args);
    bool OnFloorCompleted(const EventArgs& args);
    bool OnExitLevel(const EventArgs& args);
    bool OnCloudEnabled(const EventArgs& args);
    bool OnCloudDownload(const EventArgs& args);

private:
    void Clear();
    void SaveScreen();
    void ShowActionDialogHead();
    // The panel's template, read from its archive the first time it is asked for; none (logged) when it
    // does not read as one.
    const eng::Template* TemplateOf(UIInfo& info);

    eng::GameObject* _uiRoot = nullptr;
    std::vector<UIInfo> _uiList;
    std::vector<UIStateSave> _savedUIState;
    std::vector<eng::GameObject*> _curUIs;
    std::unordered_map<std::string, UIInfo> _uiDict;
    // Panels whose templates are not read yet: one is read per frame, so that the start does not read
    // them all in one long frame and a panel is ready when it is first shown.
    std::vector<std::string> _unread;
    std::vector<ActionDialogInfo> _actionDialogStack;
    int _nextDialogSerial = 1;
    std::set<std::string> _logged;
    BusListeners _listeners;
};

}  // namespace cq
