/*
 * Turns the authored portal list into entrance choices and starts a run from one of them.
 * ReadFields builds one entry per list item, Init compares each with the account's checkpoints and
 * sets its objects, button and floor text, and HandleMessage passes the tapped index on to Click.
 * Buttons name a portal by its position in _levelItems, so the order must stay as authored.
 * _blockClicking, cleared by Init, shuts the entrance after the first start that is accepted.
 */
#include "game/homeui/UISelectLevel.h"

#include <algorithm>
#include <charconv>

#include "engine/scene/FieldReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/DataManager.h"
#include "game/homeui/HomeUIParts.h"
#include "game/save/Account.h"
#include "game/ui/PanelFields.h"

namespace cq {

void UISelectLevel::ReadFields(eng::FieldReader& reader) {
    UIPanel::ReadFields(reader);
    const nlohmann::json* items = reader.Raw("_levelItems");
    if (!items) return;
    if (!items->is_array()) {
        reader.Fail("_levelItems", "expected a list of portals");
        return;
    }
    // The callbacks below capture references to entries of this vector, so it takes its full size
    // before the loop; growing it item by item could move entries those references point to.
    _levelItems.resize(items->size());
    for (std::size_t i = 0; i < items->size(); ++i) {
        const nlohmann::json& item = (*items)[i];
        const std::string field = "_levelItems[" + std::to_string(i) + "]";
        PortalLevelInfo& portal = _levelItems[i];
        // A malformed item is reported but keeps its blank entry, so later portals hold their
        // index: if item 1 of three is bad, item 2 still answers to index 2.
        if (!item.is_object() || !item.contains("savePoint") || !item["savePoint"].is_string()) {
            reader.Fail(field, "expected {\"savePoint\": checkpoint key, \"enabled\", \"disabled\", \"levelText\"}");
            continue;
        }
        portal.savePoint = item["savePoint"].get<std::string>();
        // An absent name is allowed and leaves the pointer null. A name that is present must
        // resolve to an object, since the callback returns false for null.
        const auto object = [&](const char* name, eng::GameObject*& target) {
            if (!item.contains(name)) return;
            reader.RefAt(field + "." + name, RefPath(reader, item[name], field + "." + name),
                         [&target](eng::GameObject* o, std::string&) { return (target = o) != nullptr; });
        };
        object("enabled", portal.enabled);
        object("disabled", portal.disabled);
        if (item.contains("levelText"))
            reader.RefAt(field + ".levelText", RefPath(reader, item["levelText"], field + ".levelText"),
                         [&portal](eng::GameObject* o, std::string& why) {
                             // The reference names an object, but the portal needs the Text on it,
                             // so an object without one fails with its own reason.
                             portal.levelText = o ? o->GetComponent<eng::Text>() : nullptr;
                             if (!portal.levelText) why = "the object has no Text";
                             return portal.levelText != nullptr;
                         });
        if (item.contains("button"))
            reader.RefAt(field + ".button", RefPath(reader, item["button"], field + ".button"),
                         [&portal](eng::GameObject* o, std::string& why) {
                             portal.button = o ? o->GetComponent<eng::Button>() : nullptr;
                             if (!portal.button) why = "the object has no Button";
                             return portal.button != nullptr;
                         });
    }
}

void UISelectLevel::Init(ElementPool* pool) {
    UIPanel::Init(pool);
    _blockClicking = false;
    const Account4* account = homeui::Account();
    const StringList reached = account ? account->Checkpoints() : nullptr;
    DataManager* data = homeui::Data();
    for (PortalLevelInfo& portal : _levelItems) {
        // With no account or no checkpoint list, every portal counts as locked.
        portal.unlocked = reached && std::find(reached->begin(), reached->end(), StoredString(portal.savePoint)) != reached->end();
        homeui::Show(portal.enabled, portal.unlocked);
        homeui::Show(portal.disabled, !portal.unlocked);
        homeui::SetUsable(portal.button, portal.unlocked);
        // A negative id means there is no row to read, and the text is then left blank. It also
        // covers missing data, so `data` is not dereferenced when null.
        const int id = data ? data->GetId<CheckpointInfo>(portal.savePoint) : -1;
        const CheckpointInfo* point = id >= 0 ? data->GetData<CheckpointInfo>(id) : nullptr;
        // The floor shown is one above the stored level: an unlockedLevel of 10 is displayed as
        // "11".
        homeui::SetText(portal.levelText, point ? std::to_string(point->unlockedLevel + 1) : std::string());
    }
}

bool UISelectLevel::AcceptsMessage(std::string_view message) const {
    return message == "Click" || UIPanel::AcceptsMessage(message);
}

void UISelectLevel::HandleMessage(std::string_view message, std::string_view argument) {
    if (message != "Click") {
        UIPanel::HandleMessage(message, argument);
        return;
    }
    // from_chars leaves idx untouched when the argument does not start with a number, so an empty
    // argument keeps -1 and means the start from the top.
    int idx = -1;
    std::from_chars(argument.data(), argument.data() + argument.size(), idx);
    Click(idx);
}

void UISelectLevel::Click(int idx) {
    if (_blockClicking) return;
    std::string refused;
    // Any negative index starts from the top. With three portals, 0 to 2 start at their
    // checkpoints and 3 or more returns without issuing anything. `refused` stays empty when the
    // command was taken.
    if (idx < 0) refused = homeui::Issue(cmd::StartRun{0, 0, 0});
    else if (idx < static_cast<int>(_levelItems.size()))
        refused = homeui::Issue(cmd::StartAtCheckpoint{_levelItems[static_cast<std::size_t>(idx)].savePoint});
    else return;
    // A start the game refused (a portal still closed) leaves the entrance open for another choice.
    if (refused.empty()) _blockClicking = true;
}

}  // namespace cq
