/*
 * Runs the life of a result dialog, from filling in its values to telling its opener that it has
 * gone. Open stores the callback, lets the derived class fill its widgets through FormatArguments
 * and starts the opening motion. A button message or the escape key leads to Close, and the end of
 * the closing motion leads to OnCloseAnimationFinished, which calls back, clears and gives up the
 * object. Derived dialogs supply the content and extra messages, and pass the rest to the base.
 */
#include "game/ui/ActionDialog.h"

#include <algorithm>
#include <cstdlib>

#include "engine/scene/FieldReader.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/assets/AssetBundleLoader.h"
#include "game/data/DataManager.h"
#include "game/dungeon/MapManager.h"
#include "game/frame/EventNames.h"
#include "game/frame/GameEventDispatcher.h"
#include "game/frame/GameManager.h"
#include "game/ui/IconTexture.h"
#include "game/ui/PanelFields.h"
#include "game/ui/PanelText.h"
#include "game/ui/UIManager.h"

namespace cq {

void ActionDialog::ReadFields(eng::FieldReader& reader) { ReadPanelAnimator(reader, "_animator", _animator); }

// The motion gets its animator here, so the reference declared in ReadFields has to be resolved
// before Init runs.
void ActionDialog::Init(ElementPool* pool) {
    BehaviourEx::Init(pool);
    _motion.SetAnimator(_animator);
    ListenForEscape<&ActionDialog::OnEscapeKey>(this, true, _escapeListener);
}

// The closing motion is given a lambda that captures this dialog, so the motion is stopped before
// the listener and the base are released.
void ActionDialog::Release() {
    _motion.Stop();
    ListenForEscape<&ActionDialog::OnEscapeKey>(this, false, _escapeListener);
    BehaviourEx::Release();
}

bool ActionDialog::AcceptsMessage(std::string_view message) const { return message == "Close"; }

void ActionDialog::HandleMessage(std::string_view message, std::string_view) {
    if (message == "Close") Close();
}

void ActionDialog::FormatArguments(const std::string&, const EventArgs*) {}

void ActionDialog::Clear() {}

// The widgets are filled before the motion starts, so the dialog does not open with the values of
// its last use. A callback still stored from an earlier Open is replaced without being called.
void ActionDialog::Open(const std::string& content, const EventArgs* args, std::function<void()> callback) {
    _callback = std::move(callback);
    FormatArguments(content, args);
    _motion.Open();
}

void ActionDialog::Close() {
    _motion.Close([this] { OnCloseAnimationFinished(); });
}

// The callback is moved to a local and the member reset before the call, since a moved-from
// function has no specified content and a second finish must not call it again. It runs while the
// dialog still has its content; giving up the object comes last because nothing here may touch the
// dialog afterwards.
void ActionDialog::OnCloseAnimationFinished() {
    auto callback = std::move(_callback);
    _callback = nullptr;
    if (callback) callback();
    Clear();
    if (UIManager* ui = UIManager::Instance()) ui->CloseUI(Object());
    else eng::GameObject::Destroy(Object());
}

// Answers true only when this key press started the closing; a hidden dialog or one already
// closing leaves the key alone.
bool ActionDialog::OnEscapeKey(const EventArgs&) {
    if (!Object()->ActiveInHierarchy() || _motion.Closing()) return false;
    Close();
    return true;
}

// ---- ExplorerDialog ----

void ExplorerDialog::ReadFields(eng::FieldReader& reader) {
    ActionDialog::ReadFields(reader);
    reader.Ref("text", text);
}

bool ExplorerDialog::AcceptsMessage(std::string_view message) const {
    return message == "Pass" || ActionDialog::AcceptsMessage(message);
}

void ExplorerDialog::HandleMessage(std::string_view message, std::string_view argument) {
    if (message == "Pass") Pass();
    else ActionDialog::HandleMessage(message, argument);
}

void ExplorerDialog::FormatArguments(const std::string& content, const EventArgs*) { SetLocalizedText(text, content); }

// The tile is read when the button is pressed, not when the dialog opened. The event goes out
// before closing starts, and without a map or a bus the dialog still closes.
void ExplorerDialog::Pass() {
    GameManager* game = GameManager::Instance();
    MapManager* map = game ? game->MapManager() : nullptr;
    EventDispatcher* bus = GameEventDispatcher::Instance();
    if (map && bus) bus->Call(EventNames::ForceExplorTile, EventArgs2Int(map->CurrentTileX(), map->CurrentTileY()));
    Close();
}

// ---- ItemListDialog ----

void ItemListDialog::ReadFields(eng::FieldReader& reader) {
    ActionDialog::ReadFields(reader);
    ReadObjectRefs(reader, "items", items);
    ReadComponentRefs(reader, "textures", textures);
    reader.Ref("itemText", itemText);
    reader.RefObject("noItemText", noItemText);
}

// Every slot is hidden first, so a reused dialog shows nothing from a longer list before it. The
// integers in the arguments are item ids, and the number shown is capped by the shorter of the two
// slot lists: 5 ids with 4 objects and 3 images fill 3 slots.
void ItemListDialog::FormatArguments(const std::string& content, const EventArgs* args) {
    for (eng::GameObject* item : items)
        if (item) item->SetActive(false);
    const int shown = args ? std::min<int>(args->IntLen(), static_cast<int>(std::min(items.size(), textures.size()))) : 0;
    if (!args || args->IntLen() < 1) {
        if (itemText) itemText->Object()->SetActive(false);
        if (noItemText) noItemText->SetActive(true);
        return;
    }
    DataManager* data = DataManager::Instance();
    eng::FormatArgs names;
    for (int i = 0; i < shown; ++i) {
        const InventoryItemInfo* info = data ? data->GetData<InventoryItemInfo>(args->Int(i)) : nullptr;
        // An unknown id still adds an empty name, so the names after it keep their positions in
        // the text.
        names.emplace_back(info ? Localize(info->name) : std::string());
        if (items[static_cast<std::size_t>(i)]) items[static_cast<std::size_t>(i)]->SetActive(true);
        if (eng::Image* icon = textures[static_cast<std::size_t>(i)]) {
            icon->sprite = info ? IconTexture(AssetBundleLoader::GetItemIcon(info->icon)) : nullptr;
            // Without a picture the slot stays an empty frame rather than a blank tile.
            icon->Object()->SetActive(icon->sprite != nullptr);
        }
    }
    CentreShown(shown);
    if (itemText) itemText->Object()->SetActive(true);
    if (noItemText) noItemText->SetActive(false);
    SetLocalizedText(itemText, content, names);
}

// Places are recorded once, before anything is shifted, so repeated openings do not add up. The
// spacing is taken from the first two slots and half of the unused width is added: four slots at
// 0, 100, 200 and 300 showing two items shift by 100 × 2 / 2 = 100, which puts the items at 100
// and 200 around the middle of 150.
void ItemListDialog::CentreShown(int shown) {
    if (_slotPlaces.empty())
        for (eng::GameObject* item : items) {
            auto* rt = item ? item->GetComponent<eng::RectTransform>() : nullptr;
            _slotPlaces.push_back(rt ? rt->AnchoredPosition() : eng::Vec2{});
        }
    if (shown < 1 || _slotPlaces.size() < 2) return;
    const float step = _slotPlaces[1].x - _slotPlaces[0].x;
    const float shift = step * static_cast<float>(_slotPlaces.size() - static_cast<std::size_t>(shown)) / 2;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (auto* rt = items[i] ? items[i]->GetComponent<eng::RectTransform>() : nullptr)
            rt->SetAnchoredPosition({_slotPlaces[i].x + shift, _slotPlaces[i].y});
}

void ItemListDialog::Clear() {
    for (eng::Image* icon : textures)
        if (icon) icon->sprite = nullptr;
}

// ---- ValueChangeDialog ----

void ValueChangeDialog::ReadFields(eng::FieldReader& reader) {
    ActionDialog::ReadFields(reader);
    reader.Ref("text", text);
}

void ValueChangeDialog::FormatArguments(const std::string& content, const EventArgs* args) {
    if (!args) return SetLocalizedText(text, content);
    // A record with fewer integers answers the neutral -1 for the missing ones instead of failing. The texts
    // name the direction themselves ("You lose {0} HP.", "Light −{0}"), so a loss shows its size.
    auto value = [args](int i) { return i < args->IntLen() ? std::abs(args->Int(i)) : -1; };
    // Integers {-5, 20} give 5 and 20, while {-5} alone gives 5 and -1.
    SetLocalizedText(text, content, {value(0), value(1)});
}

}  // namespace cq
