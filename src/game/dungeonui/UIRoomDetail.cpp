#include "game/dungeonui/UIRoomDetail.h"

#include <algorithm>

#include "engine/scene/FieldReader.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/RectTransform.h"
#include "game/data/CardList.h"
#include "game/data/DataManager.h"
#include "game/frame/EventNames.h"
#include "game/dungeonui/DungeonUIHelpers.h"
#include "game/ui/PanelText.h"

namespace cq {

namespace {

constexpr int kPriority = 200;
constexpr float kMargin = 16;

}  // namespace

void UIRoomDetail::ReadFields(eng::FieldReader& reader) {
    UIPanel::ReadFields(reader);
    reader.Ref("title", title);
    reader.Ref("desc", desc);
    reader.Field("offset", offset);
}

void UIRoomDetail::Init(ElementPool* pool) {
    UIPanel::Init(pool);
    if (_listeners.Empty())
        _listeners.Add(EventNames::CloseTileDetail, EventHandler::Bind<&UIRoomDetail::OnCloseTileDetail>(this), kPriority);
}

void UIRoomDetail::Release() {
    _listeners.Clear();
    UIPanel::Release();
}

void UIRoomDetail::SetRoomDetail(int card) {
    const DataManager* data = DataManager::Instance();
    const CardInfo* info = data ? data->GetData<CardInfo>(card) : nullptr;
    if (!info) return;
    SetLocalizedText(title, info->name);
    SetLocalizedText(desc, info->desc);
}

void UIRoomDetail::SetLayout(int x, int y) {
    auto* rect = Object()->GetComponent<eng::RectTransform>();
    const eng::GameObject* root = Object()->Parent();
    auto* rootRect = root ? root->GetComponent<eng::RectTransform>() : nullptr;
    if (!rect || !rootRect) return;
    // The room's place on the interface, from -1 to 1 across the root each way; the panel is anchored
    // at the root's middle and goes beside the room, towards the middle.
    const eng::Rect area = rootRect->LocalRect();
    const eng::Vec2 size = area.Empty() ? eng::Vec2{eng::RectTransform::kReferenceWidth, eng::RectTransform::kReferenceHeight}
                                        : eng::Vec2{area.w, area.h};
    eng::Vec2 p;
    if (!RoomOnInterface(x, y, *rootRect, p)) return;
    const eng::Vec2 s{p.x / size.x * 2 - 1, p.y / size.y * 2 - 1};
    const eng::Vec2 own = rect->SizeDelta();
    const float px = s.x <= 0 ? offset + s.x * 0.5f * size.x + own.x * 0.5f : s.x * 0.5f * size.x - offset - own.x * 0.5f;
    const float py = s.y <= 0 ? offset + s.y * 0.5f * size.y + own.y * 0.5f : s.y * 0.5f * size.y - offset - own.y * 0.5f;
    // A room near an edge would push the panel off the screen: it stays inside, 16 px from the edges.
    auto inside = [](float v, float area, float own) {
        const float room = std::max(0.0f, (area - own) * 0.5f - kMargin);
        return std::clamp(v, -room, room);
    };
    rect->SetAnchoredPosition({inside(px, size.x, own.x), inside(py, size.y, own.y)});
}

bool UIRoomDetail::OnCloseTileDetail(const EventArgs&) {
    Close();
    return false;
}

}  // namespace cq
