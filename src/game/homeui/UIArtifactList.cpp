/*
 * Fills the artifact picker for one room and turns taps into PlaceArtifact commands. FillForRoom
 * walks the account's records: the artifact standing in the room goes to the unequip element, and
 * completed unplaced ones become list elements through AddElement. Each element keeps the floor,
 * cell and id from Refresh, so its click can issue the command without asking the list. Issuing a
 * command does not itself close the picker; OnEquipArtifact does that when the EquipArtifact event
 * arrives.
 */
#include "game/homeui/UIArtifactList.h"

#include "engine/scene/FieldReader.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/assets/AssetBundleLoader.h"
#include "game/data/DataManager.h"
#include "game/frame/EventNames.h"
#include "game/home/PlayerManager.h"
#include "game/homeui/HomeUIParts.h"
#include "game/ui/PanelText.h"
#include "game/ui/UIPanel.h"

namespace cq {

namespace {

constexpr int kPriority = 200;
// Four player attributes come first, then three skills. The offset of 4 in
// UIArtifactElement::Refresh relies on this layout.
constexpr std::size_t kMarks = 7;

// A negative id stands for no artifact and gives null without a table lookup.
const ArtifactInfo* Artifact(int id) {
    DataManager* data = homeui::Data();
    return data && id >= 0 ? data->GetData<ArtifactInfo>(id) : nullptr;
}

}  // namespace

// ---- one artifact ----

void UIArtifactElement::ReadFields(eng::FieldReader& reader) {
    reader.Ref("texture", texture);
    reader.Ref("attribute", attribute);
    reader.Field("attributeSprites", attributeSprites);
    // Checked only when the template has the field. Without it the list stays empty, and Refresh
    // then shows neither mark nor bonus.
    if (reader.Has("attributeSprites") && attributeSprites.size() != kMarks)
        reader.Fail("attributeSprites", "expected 7 marks: four attributes, then three skills");
    reader.Ref("value", value);
    reader.Ref("nameText", nameText);
}

void UIArtifactElement::Init(ElementPool* pool) {
    UIListElement::Init(pool);
    if (_listeners.Empty()) _listeners.Add(EventNames::TutorialSelectArtifact, EventHandler::Bind<&UIArtifactElement::OnTutorialSelectArtifact>(this), kPriority);
}

void UIArtifactElement::Release() {
    _listeners.Clear();
    UIListElement::Release();
}

bool UIArtifactElement::AcceptsMessage(std::string_view message) const { return message == "OnClick"; }

void UIArtifactElement::HandleMessage(std::string_view, std::string_view) { OnClick(); }

void UIArtifactElement::OnFree() {
    homeui::SetIcon(texture, nullptr);
    // With the id back at -1, a later click or tutorial event finds no artifact and issues
    // nothing.
    _artId = -1;
}

void UIArtifactElement::Refresh(int floor, int cell, int artifactId) {
    _floor = floor;
    _cell = cell;
    _artId = artifactId;
    const ArtifactInfo* artifact = Artifact(artifactId);
    homeui::SetIcon(texture, artifact ? AssetBundleLoader::GetArtifactIcon(artifact->texture) : nullptr);
    homeui::SetKeyText(nameText, artifact ? artifact->name : std::string());
    _attributeIndex = -1;
    int bonus = 0;
    if (artifact) {
        // The index also serves as the stop flag, so the first value above 0 wins and skills are
        // looked at only when no player attribute is raised. For example, player attributes 0, 0,
        // 3, 1 give index 2 and "+3"; all zeros with skills 0, 2, 0 give index 4 + 1 = 5 and "+2".
        for (std::size_t i = 0; i < artifact->playerAttributes.size() && _attributeIndex < 0; ++i)
            if (artifact->playerAttributes[i] > 0) _attributeIndex = static_cast<int>(i), bonus = artifact->playerAttributes[i];
        for (std::size_t i = 0; i < artifact->skillAttributes.size() && _attributeIndex < 0; ++i)
            if (artifact->skillAttributes[i] > 0) _attributeIndex = 4 + static_cast<int>(i), bonus = artifact->skillAttributes[i];
    }
    // An artifact that raises nothing shows no mark at all rather than a wrong one.
    const bool marked = _attributeIndex >= 0 && static_cast<std::size_t>(_attributeIndex) < attributeSprites.size();
    homeui::SetText(attribute, marked ? attributeSprites[static_cast<std::size_t>(_attributeIndex)] : std::string());
    homeui::SetText(value, marked ? "+" + std::to_string(bonus) : std::string());
}

void UIArtifactElement::OnClick() {
    const ArtifactInfo* artifact = Artifact(_artId);
    // The command carries the artifact's key, not the id kept by the element. The reason Issue may
    // return is not shown here.
    if (artifact) homeui::Issue(cmd::PlaceArtifact{_floor, _cell, artifact->key});
}

bool UIArtifactElement::OnTutorialSelectArtifact(const EventArgs&) {
    const ArtifactInfo* artifact = Artifact(_artId);
    // An element that is empty or not active in the hierarchy declines, so the tutorial can only
    // pick an artifact on show.
    if (!artifact || !Object()->ActiveInHierarchy()) return false;
    // The tutorial's placement goes to floor 0, cell 0, whatever room this element was filled for.
    homeui::Issue(cmd::PlaceArtifact{0, 0, artifact->key});
    return true;
}

// ---- the picker ----

void UIArtifactList::ReadFields(eng::FieldReader& reader) {
    UIList::ReadFields(reader);
    reader.Ref("_unequipButton", _unequipButton);
    reader.Ref("_unequipElement", _unequipElement);
    reader.RefObject("_emptyHint", _emptyHint);
}

void UIArtifactList::Init(ElementPool* pool) {
    UIList::Init(pool);
    // As in the element, a repeated Init must not add the handler twice.
    if (_listeners.Empty()) _listeners.Add(EventNames::EquipArtifact, EventHandler::Bind<&UIArtifactList::OnEquipArtifact>(this), kPriority);
}

void UIArtifactList::Release() {
    _listeners.Clear();
    UIList::Release();
}

bool UIArtifactList::AcceptsMessage(std::string_view message) const {
    return message == "OnUnequip" || UIList::AcceptsMessage(message);
}

void UIArtifactList::HandleMessage(std::string_view message, std::string_view argument) {
    if (message == "OnUnequip") OnUnequip();
    else UIList::HandleMessage(message, argument);
}

void UIArtifactList::AddElement(int floor, int cell, const Account::ArtifactRecord& record) {
    DataManager* data = homeui::Data();
    // Tested before GetItem, so no list element is requested for a record that cannot be shown.
    if (!data || !record.artifact) return;
    // The cast gives null when the list's element is of another type, and that element is then
    // left unfilled.
    auto* element = dynamic_cast<UIArtifactElement*>(GetItem());
    if (element) element->Refresh(floor, cell, data->GetId<ArtifactInfo>(record.artifact->key));
}

// The room is stored even when nothing is shown, because OnUnequip sends it later. `enable` alone
// is not enough: a record with an artifact is needed too. The record is read during the call and
// not kept.
void UIArtifactList::SetUnequipEnable(int floor, int cell, const Account::ArtifactRecord* record, bool enable) {
    _floor = floor;
    _cell = cell;
    const bool shown = enable && record && record->artifact;
    homeui::Show(_unequipButton, shown);
    homeui::Show(_unequipElement ? _unequipElement->Object() : nullptr, shown);
    DataManager* data = homeui::Data();
    if (shown && _unequipElement && data) _unequipElement->Refresh(floor, cell, data->GetId<ArtifactInfo>(record->artifact->key));
}

void UIArtifactList::FillForRoom(int floor, int cell) {
    // Elements of the room shown before must go first, or their clicks would still place into that
    // room.
    Clear();
    const Account4* account = homeui::Account();
    PlayerManager* player = homeui::Player();
    // Points into the account's own record and is used only within this call.
    const Account::ArtifactRecord* standing = nullptr;
    if (account && account->artifacts)
        for (const auto& record : *account->artifacts) {
            if (!record || !record->artifact) continue;
            // A floor below 0 marks an artifact that stands nowhere. Filling for floor 2, cell 1:
            // a record at 2/1 becomes the standing one, a completed record at floor -1 becomes an
            // element, and an incomplete one or one at 3/0 is skipped. Should two records claim
            // the room, the first is shown.
            if (record->floor == floor && record->cell == cell && !standing) standing = record.get();
            else if (record->floor < 0 && player && player->IsArtifactCompleted(record->artifact->key))
                AddElement(floor, cell, *record);
        }
    SetUnequipEnable(floor, cell, standing, standing != nullptr);
    // Runs after the loop because it looks at the finished list. The standing artifact is not a
    // list item, so the hint can appear together with the unequip button.
    homeui::Show(_emptyHint, Items().empty());
}

bool UIArtifactList::UnequipShown() const { return _unequipButton && _unequipButton->Object()->ActiveSelf(); }

void UIArtifactList::OnUnequip() { homeui::Issue(cmd::PlaceArtifact{_floor, _cell, ""}); }

UIPanel* UIArtifactList::Panel() const {
    // Starts at the list's own object and climbs, so the nearest enclosing UIPanel is found
    // wherever the list sits inside it.
    for (eng::GameObject* o = Object(); o; o = o->Parent())
        if (auto* panel = o->GetComponent<UIPanel>()) return panel;
    return nullptr;
}

// The arguments are not read, so a placement in another room closes this picker as well. It
// returns false even after closing the panel.
bool UIArtifactList::OnEquipArtifact(const EventArgs&) {
    if (UIPanel* panel = Panel()) panel->Close();
    return false;
}

}  // namespace cq
