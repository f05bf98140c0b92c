/*
 * Shows one artifact of a set and passes taps on it back to the UIArtifactSet. SetCollection tells
 * the item its set and index, Refresh fills in the artifact and its counts, and a click returns
 * the index through ClickItem. The id kept by Refresh also decides whether an ArtifactComplete
 * event concerns this item; after Clear it is -1 and such events are ignored.
 */
#include "game/homeui/UIArtifactItem.h"

#include <algorithm>

#include "engine/scene/FieldReader.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleBurst.h"
#include "engine/ui/Text.h"
#include "game/assets/AssetBundleLoader.h"
#include "game/data/DataManager.h"
#include "game/frame/EventNames.h"
#include "game/homeui/HomeUIParts.h"
#include "game/homeui/UIArtifactSet.h"
#include "game/ui/PanelFields.h"

namespace cq {

namespace {
constexpr int kPriority = 200;
}

void UIArtifactItem::ReadFields(eng::FieldReader& reader) {
    reader.RefObject("highlight", highlight);
    reader.Ref("icon", icon);
    reader.Ref("count", count);
    ReadComponentRefs(reader, "particles", particles);
    // Without this field the default black, grey and white stay. A list of the wrong shape is
    // rejected whole, while a single bad entry keeps its default and the others still apply.
    if (const nlohmann::json* colours = reader.Raw("progress")) {
        if (!colours->is_array() || colours->size() != progress.size()) {
            reader.Fail("progress", "expected three colours: nothing collected, partly, complete");
            return;
        }
        for (std::size_t i = 0; i < progress.size(); ++i) {
            const auto colour = (*colours)[i].is_string() ? eng::Color::Parse((*colours)[i].get<std::string>()) : std::nullopt;
            if (colour) progress[i] = *colour;
            else reader.Fail("progress", "entry " + std::to_string(i) + " is not a colour (#RRGGBB or #RRGGBBAA)");
        }
    }
}

void UIArtifactItem::Init(ElementPool* pool) {
    BehaviourEx::Init(pool);
    // The guard keeps a repeated Init from adding a second handler, which would play the effects
    // twice.
    if (_listeners.Empty()) _listeners.Add(EventNames::ArtifactComplete, EventHandler::Bind<&UIArtifactItem::OnArtifactComplete>(this), kPriority);
}

void UIArtifactItem::Release() {
    _listeners.Clear();
    BehaviourEx::Release();
}

bool UIArtifactItem::AcceptsMessage(std::string_view message) const { return message == "ClickItem"; }

void UIArtifactItem::HandleMessage(std::string_view, std::string_view) {
    if (_set) _set->ClickItem(_index);
}

void UIArtifactItem::Refresh(int artifact, int max, int c) {
    SetHighlight(false);
    _artifactId = artifact;
    homeui::SetText(count, std::to_string(c) + "/" + std::to_string(max));
    DataManager* data = homeui::Data();
    const ArtifactInfo* info = data ? data->GetData<ArtifactInfo>(artifact) : nullptr;
    homeui::SetIcon(icon, info ? AssetBundleLoader::GetArtifactIcon(info->texture) : nullptr);
    // With max 5, a count of 0 takes the first colour, 3 the second with a progress of 0.6, and 5
    // or more the third with progress capped at 1.
    _tint = c <= 0 ? progress[0] : c < max ? progress[1] : progress[2];
    // Must follow SetIcon, which resets the colour to white. Without a sprite the image stays
    // transparent, since a tint would show as a plain coloured box.
    if (icon && icon->sprite) icon->color = _tint;
    // An artifact that needs no pieces counts as complete rather than dividing by nothing.
    _progress = max > 0 ? std::min(1.0f, static_cast<float>(c) / static_cast<float>(max)) : 1.0f;
}

void UIArtifactItem::Clear() {
    homeui::SetIcon(icon, nullptr);
    _artifactId = -1;
}

void UIArtifactItem::SetHighlight(bool on) { homeui::Show(highlight, on); }

const std::string& UIArtifactItem::CountText() const {
    // The function returns a reference, so the fallback has to outlive the call.
    static const std::string none;
    return count ? count->text : none;
}

bool UIArtifactItem::OnArtifactComplete(const EventArgs& args) {
    DataManager* data = homeui::Data();
    const ArtifactInfo* info = data && _artifactId >= 0 ? data->GetData<ArtifactInfo>(_artifactId) : nullptr;
    // The event names the artifact by key while the item holds an id, so the table row is needed
    // to compare them.
    if (!info || args.Str(0) != info->key) return false;
    for (eng::ParticleBurst* burst : particles)
        if (burst) {
            // Clearing first lets the burst start afresh if an earlier one is still showing.
            burst->Clear();
            burst->Emit();
        }
    return true;
}

}  // namespace cq
