/*
 * Opens and closes panels by name, queues action dialogs and switches screens on game events. Init
 * fills _uiDict from the authored _uiList; DisplayUI instantiates a panel's template under _uiRoot
 * and adds it to _curUIs, and CloseUI takes it out again. A panel marked overlapped first moves
 * the current screen to _savedUIState, from which CloseUI restores it. Action dialogs wait in
 * _actionDialogStack and show one at a time, the close of one bringing up the next. The event
 * handlers and the functions given to DungeonServices work through these same methods.
 */
#include "game/ui/UIManager.h"

#include <algorithm>

#include "engine/scene/FieldReader.h"
#include "engine/ui/RectTransform.h"
#include "game/assets/AssetBundleConstants.h"
#include "game/assets/AssetBundles.h"
#include "game/data/DataManager.h"
#include "game/dungeon/DungeonServices.h"
#include "game/dungeon/LevelAssetFinder.h"
#include "game/frame/EventNames.h"
#include "game/frame/GameEventDispatcher.h"
#include "game/frame/GameManager.h"
#include "game/frame/Log.h"
#include "game/home/PlayerManager.h"
#include "game/ui/ActionDialog.h"
#include "game/ui/IconTexture.h"
#include "game/ui/UIEventDialog.h"

namespace cq {

namespace {

bool& PanelsReadLater() {
    static bool later = false;
    return later;
}

constexpr int kScenePriority = 220;
constexpr int kSharePriority = 250;
constexpr int kExitPriority = 150;
constexpr int kCloudPriority = 200;

// Panels of a pool go back to it; the others are destroyed.
void Discard(eng::GameObject* panel) {
    if (!panel) return;
    // Recycle returning true means the pool took the panel; a panel without a BehaviourEx, or one
    // that Recycle refuses, is destroyed.
    if (auto* behaviour = panel->GetComponent<BehaviourEx>(); behaviour && behaviour->Recycle()) return;
    eng::GameObject::Destroy(panel);
}

}  // namespace

void UIManager::ReadFields(eng::FieldReader& reader) {
    reader.RefObject("_uiRoot", _uiRoot);
    const nlohmann::json* list = reader.Raw("_uiList");
    if (!list) return;
    if (!list->is_array()) return reader.Fail("_uiList", "expected a list of {\"ui\": name, \"overlapped\": bool}");
    // An entry whose only fault is an unknown key or a non-boolean overlapped still joins _uiList;
    // one without a name, or with a name already seen, does not.
    std::set<std::string> seen;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const auto& e = (*list)[i];
        const std::string field = "_uiList[" + std::to_string(i) + "]";
        auto ui = e.is_object() ? e.find("ui") : e.end();
        if (!e.is_object() || ui == e.end() || !ui->is_string() || ui->get_ref<const std::string&>().empty()) {
            reader.Fail(field, "expected {\"ui\": panel name, \"overlapped\": bool}");
            continue;
        }
        UIInfo info;
        info.name = ui->get<std::string>();
        for (auto it = e.begin(); it != e.end(); ++it) {
            if (it.key() == "ui") continue;
            if (it.key() != "overlapped") reader.Fail(field + "." + it.key(), "unknown field");
            else if (!it->is_boolean()) reader.Fail(field + ".overlapped", "expected true or false");
            else info.overlapped = it->get<bool>();
        }
        if (!seen.insert(info.name).second) reader.Fail(field, "panel \"" + info.name + "\" is listed twice");
        else _uiList.push_back(std::move(info));
    }
}

std::vector<std::string> UIManager::ListedPanels() const {
    std::vector<std::string> names;
    for (const UIInfo& info : _uiList) names.push_back(info.name);
    return names;
}

void UIManager::Init(ElementPool* pool) {
    BehaviourEx::Init(pool);
    _uiDict.clear();
    _unread.clear();
    AssetBundles* bundles = AssetBundles::Instance();
    for (UIInfo& info : _uiList) {
        const AssetLocation at = AssetBundleConstants::PanelPrefabPath(info.name);
        // With late reading on, a panel whose asset exists is only queued in _unread; otherwise
        // its template is loaded now, and a panel whose load fails stays out of _uiDict.
        if (!info.ui && PanelsReadLater() && bundles && bundles->HasAsset(at.assetbundle, at.assetname)) {
            _unread.push_back(info.name);
        } else if (!TemplateOf(info)) {
            continue;
        }
        // The dictionary holds a copy, so a template read later is kept there and not in _uiList.
        _uiDict[info.name] = info;
    }
    // LocalUpdate pops from the back, so reversing makes it read in listed order: A, B, C is
    // stored as C, B, A and A goes first.
    std::reverse(_unread.begin(), _unread.end());
    if (!_listeners.Empty()) return;
    _listeners.Add(EventNames::LoadHome, EventHandler::Bind<&UIManager::OnLoadHome>(this), kScenePriority);
    _listeners.Add(EventNames::LoadDungeon, EventHandler::Bind<&UIManager::OnLoadDungeon>(this), kScenePriority);
    _listeners.Add(EventNames::LoadTaskDungeon, EventHandler::Bind<&UIManager::OnLoadDungeon>(this), kScenePriority);
    _listeners.Add(EventNames::EnterTitle, EventHandler::Bind<&UIManager::OnEnterTitle>(this), kScenePriority);
    _listeners.Add(EventNames::ArtifactSetComplete, EventHandler::Bind<&UIManager::OnArtifactSetComplete>(this), kSharePriority);
    _listeners.Add(EventNames::FloorCompleted, EventHandler::Bind<&UIManager::OnFloorCompleted>(this), kSharePriority);
    _listeners.Add(EventNames::ExitLevel, EventHandler::Bind<&UIManager::OnExitLevel>(this), kExitPriority);
    _listeners.Add(EventNames::CloudEnabled, EventHandler::Bind<&UIManager::OnCloudEnabled>(this), kCloudPriority);
    _listeners.Add(EventNames::CloudDownload, EventHandler::Bind<&UIManager::OnCloudDownload>(this), kCloudPriority);
}

void UIManager::Release() {
    _listeners.Clear();
    BehaviourEx::Release();
}

void UIManager::SetPanelsReadLater(bool on) { PanelsReadLater() = on; }

const eng::Template* UIManager::TemplateOf(UIInfo& info) {
    if (info.ui) return info.ui.get();
    const AssetLocation at = AssetBundleConstants::PanelPrefabPath(info.name);
    AssetBundles* bundles = AssetBundles::Instance();
    info.ui = bundles ? bundles->LoadAsset<eng::Template>(at.assetbundle, at.assetname) : nullptr;
    if (!info.ui) {
        // Copied because info may itself be the _uiDict entry erased below; the reference is dead
        // after that, and so is a caller's iterator to it.
        const std::string name = info.name;
        Log::Error("UIManager: no template for panel {0} at {1}:{2}", name, at.assetbundle, at.assetname);
        _uiDict.erase(name);
        return nullptr;
    }
    return info.ui.get();
}

void UIManager::LocalUpdate(float) {
    // At most one template is taken from the queue per update, which spreads the loading out. A
    // panel may have been opened meanwhile, and then TemplateOf just returns what it has.
    if (!_unread.empty()) {
        auto it = _uiDict.find(_unread.back());
        _unread.pop_back();
        if (it != _uiDict.end()) TemplateOf(it->second);
    }
    GameManager* game = GameManager::Instance();
    if (!game || !game->GetEscapeKeyDown()) return;
    if (EventDispatcher* bus = GameEventDispatcher::Instance()) bus->CallInversely(EventNames::EscapeKey);
}

// ---- panels ----

eng::GameObject* UIManager::DisplayUI(const std::string& uiname) {
    auto it = _uiDict.find(uiname);
    if (it == _uiDict.end()) {
        // Content names only panels that exist (the content check sees to it); the screens that code
        // names and that are not built yet are noted once, not reported as faults.
        if (_logged.insert(uiname).second) Log::Info("UIManager: there is no panel named {0}", uiname);
        return nullptr;
    }
    // The screen is saved before the covering panel is built, so panels that its own set-up opens stay
    // on screen with it.
    const eng::Template* ui = TemplateOf(it->second);
    // A failed read has erased the entry, so it must not be touched again; leaving here also keeps
    // the current screen on show.
    if (!ui) return nullptr;
    if (it->second.overlapped) SaveScreen();
    eng::GameObject* panel = ui->Instantiate(_uiRoot);
    if (!panel) return nullptr;
    panel->SetName(uiname);
    _curUIs.push_back(panel);
    return panel;
}

void UIManager::SaveScreen() {
    // Even an empty screen is saved, so each covering panel has one entry. The newest goes to the
    // front, where CloseUI takes it: saving A and then B gives B, A.
    UIStateSave saved;
    saved.uis = std::move(_curUIs);
    _curUIs.clear();
    for (eng::GameObject* panel : saved.uis) panel->SetActive(false);
    _savedUIState.insert(_savedUIState.begin(), std::move(saved));
}

void UIManager::CloseUI(const std::string& uiname) {
    auto it = std::find_if(_curUIs.begin(), _curUIs.end(), [&](eng::GameObject* p) { return p->Name() == uiname; });
    CloseUI(it == _curUIs.end() ? nullptr : *it);
}

void UIManager::CloseUI(eng::GameObject* panel) {
    bool closed = false;
    for (auto it = _curUIs.rbegin(); panel && it != _curUIs.rend(); ++it) {
        if (*it != panel) continue;
        Discard(panel);
        // A reverse iterator's base() points one past its element, so the step before taking it
        // gives the forward iterator to that same element.
        _curUIs.erase(std::next(it).base());
        closed = true;
        break;
    }
    // The newest saved screen comes back after a close, also when the covering panel was the last one
    // on screen: otherwise what it covered (the dungeon's own bar under the crafting table) would stay
    // hidden for good.
    if (_savedUIState.empty() || (_curUIs.empty() && !closed)) return;
    // Taken off _savedUIState before any panel wakes, so a close made during SetActive cannot
    // restore the same screen again.
    UIStateSave restored = std::move(_savedUIState.front());
    _savedUIState.erase(_savedUIState.begin());
    for (eng::GameObject* p : restored.uis) {
        p->SetActive(true);
        _curUIs.push_back(p);
    }
}

void UIManager::Clear() {
    for (eng::GameObject* panel : _curUIs) Discard(panel);
    _curUIs.clear();
    for (UIStateSave& saved : _savedUIState)
        for (eng::GameObject* panel : saved.uis) Discard(panel);
    _savedUIState.clear();
}

// ---- dialogs ----

void UIManager::OpenActionDialog(const std::string& dialogname, const std::string& content, EventArgsPtr args) {
    // Despite its name this is a queue: new dialogs join the back and only the front one is on
    // show. A length of 1 means nothing was waiting, so the new one is shown at once; at 2 or more
    // it waits for CheckActionDialog.
    _actionDialogStack.push_back({dialogname, content, std::move(args), _nextDialogSerial++});
    if (_actionDialogStack.size() == 1) ShowActionDialogHead();
}

void UIManager::ShowActionDialogHead() {
    while (!_actionDialogStack.empty()) {
        // Copied so that the strings and args outlive an erase of the entry made while its dialog
        // is still opening.
        const ActionDialogInfo head = _actionDialogStack.front();
        eng::GameObject* panel = DisplayUI(head.dialog);
        ActionDialog* dialog = panel ? panel->GetComponentInChildren<ActionDialog>(true) : nullptr;
        if (dialog) {
            // The serial ties the callback to its own entry: if ExitLevel cleared the queue and
            // dialog 5 now heads it, the late close of dialog 3 changes nothing.
            dialog->Open(head.content, head.args.get(), [this, serial = head.serial] {
                if (!_actionDialogStack.empty() && _actionDialogStack.front().serial == serial) CheckActionDialog();
            });
            return;
        }
        // A dialog that cannot be shown would hold up every one behind it.
        if (panel) {
            Log::Error("UIManager: panel {0} has no action dialog", head.dialog);
            CloseUI(panel);
        }
        _actionDialogStack.erase(_actionDialogStack.begin());
    }
}

void UIManager::CheckActionDialog() {
    if (!_actionDialogStack.empty()) _actionDialogStack.erase(_actionDialogStack.begin());
    ShowActionDialogHead();
}

int UIManager::OpenEventDialog(const std::string& dialogname, const std::string& desc, eng::TexturePtr icon, bool succ,
                               std::function<void(int)> callback) {
    eng::GameObject* panel = DisplayUI(dialogname);
    UIEventDialog* dialog = panel ? panel->GetComponentInChildren<UIEventDialog>(true) : nullptr;
    if (!dialog) {
        if (panel) {
            Log::Error("UIManager: panel {0} has no event dialog", dialogname);
            CloseUI(panel);
        }
        // Without a dialog the caller still gets its answer, -1, the same as for a dialog closed
        // without a button.
        if (callback) callback(-1);
        return -1;
    }
    dialog->Open(desc, std::move(icon), !succ, succ, std::move(callback));
    return dialog->ID();
}

// ---- positions ----

eng::Vec2 UIManager::WorldPosToScreen(eng::Vec2 position) const {
    LevelAssetFinder* finder = LevelAssetFinder::Instance();
    if (!finder) {
        Log::Error("can not transform UI position due to miss level asset finder");
        return position;
    }
    const eng::GameObject* view = finder->Root();
    eng::Vec2 scale = view->localScale;
    // Every ancestor's scale counts: a view scaled 2 under a parent scaled 1.5 gives 3, so with
    // the origin at (100, 50) the point (10, 20) lands at (130, 110).
    for (const eng::GameObject* p = view->Parent(); p; p = p->Parent()) scale = {scale.x * p->localScale.x, scale.y * p->localScale.y};
    const eng::Vec2 origin = view->Position();
    return {origin.x + position.x * scale.x, origin.y + position.y * scale.y};
}

eng::Vec2 UIManager::WorldPosToUI(eng::Vec2 position) const {
    const eng::Vec2 screen = WorldPosToScreen(position);
    auto* rect = _uiRoot ? _uiRoot->GetComponent<eng::RectTransform>() : nullptr;
    if (!rect) return screen;
    return rect->FromScreen(screen, eng::RectTransform::ScreenSize());
}

// ---- the run's dialogs ----

void UIManager::ConnectDungeonServices() {
    // The functions look the manager up on each call and capture nothing, so they hold no pointer
    // to a UIManager that has gone away.
    DungeonServices::SetEventDialog([](DungeonServices::EventDialogRequest request) {
        if (UIManager* ui = Instance()) {
            ui->OpenEventDialog(request.dialogName, request.description, IconTexture(request.icon), request.success,
                                std::move(request.answer));
        } else if (request.answer) {
            // With no UIManager the request is still answered, with 1, so its caller is not left
            // without a reply.
            request.answer(1);
        }
    });
    DungeonServices::SetActionDialog([](const std::string& dialog, const std::string& content, const EventArgsPtr& result) {
        if (UIManager* ui = Instance()) ui->OpenActionDialog(dialog, content, result);
    });
    DungeonServices::SetPanelOpener([](const std::string& panel) {
        if (UIManager* ui = Instance()) ui->DisplayUI(panel);
    });
    DungeonServices::SetActionDialogCount([] {
        UIManager* ui = Instance();
        return ui ? static_cast<int>(ui->PendingActionDialogs()) : 0;
    });
}

// ---- events ----

bool UIManager::OnLoadHome(const EventArgs&) {
    // Clear also drops the saved screens, so closing a panel later cannot bring back one from the
    // previous scene.
    Clear();
    for (const char* name : {"home", "playerinfo", "banner"}) DisplayUI(name);
    return false;
}

bool UIManager::OnLoadDungeon(const EventArgs&) {
    Clear();
    DisplayUI("dungeon");
    return false;
}

bool UIManager::OnEnterTitle(const EventArgs&) {
    Clear();
    DisplayUI("title");
    return false;
}

// The panel is shown even when the event carries no integer; the SetHero message is sent only with
// one, as text, to each component that accepts it.
bool UIManager::OnArtifactSetComplete(const EventArgs& args) {
    // The share panel lives in a layer above; it takes the set's hero by message.
    if (eng::GameObject* panel = DisplayUI("artifactsetshare"); panel && args.IntLen() > 0)
        for (const auto& c : panel->Components())
            if (c->AcceptsMessage("SetHero")) c->HandleMessage("SetHero", std::to_string(args.Int(0)));
    return false;
}

bool UIManager::OnFloorCompleted(const EventArgs&) {
    DisplayUI("buildshare");
    return false;
}

bool UIManager::OnExitLevel(const EventArgs&) {
    // Dialogs still waiting are dropped without being shown; the one on screen keeps its panel,
    // and its callback finds no entry with its serial.
    _actionDialogStack.clear();
    return false;
}

bool UIManager::OnCloudEnabled(const EventArgs& args) {
    // Zero and a positive result each open a panel, a negative one opens none; the request to
    // close the waiting dialog follows in all three cases.
    const int result = args.Int(0);
    if (result == 0) DisplayUI("iCloud_Sync_fail");
    else if (result > 0) DisplayUI("iCloud_Sync_local_to_cloud");
    CloseUI(std::string("iCloud_Sync_dialog2"));
    return false;
}

bool UIManager::OnCloudDownload(const EventArgs& args) {
    switch (args.Int(0)) {
    // The player's own answers (keep this device's save, take the cloud's): the waiting dialog stays
    // until the cloud's outcome comes.
    case 0:
    case 1: return false;
    case -1: DisplayUI("iCloud_Sync_dialog1"); break;
    case 3: DisplayUI("iCloud_Sync_fail"); break;
    case 4: DisplayUI("iCloud_Sync_cloud_to_local"); break;
    case 5: DisplayUI("iCloud_Sync_local_to_cloud"); break;
    // An unlisted value opens nothing but still closes the waiting dialog, since only 0 and 1
    // return early.
    default: break;
    }
    CloseUI(std::string("iCloud_Sync_dialog2"));
    return false;
}

}  // namespace cq
