/*
 * Shows one inventory slot and plays its changes in order. GetItem and LoseItem only queue a
 * change; LocalUpdate works on the head of the queue, starts its flying icon, waits for the
 * flight's duration and then removes it. Once the queue is empty, UpdateInfo reads the real
 * inventory, so the display ends in step with it. The flying icon keeps its own timer and moves
 * itself between two points in UI root reference pixels. Numbers aimed at the slot arrive as
 * events and go to the effect list, apart from the queue.
 */
#include "game/widgets/UIInventorySlot.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/FieldReader.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/SfxManager.h"
#include "game/character/Inventory.h"
#include "game/data/DataManager.h"
#include "game/data/InventoryItemList.h"
#include "game/dungeon/LevelManager.h"
#include "game/frame/EventNames.h"
#include "game/frame/GameConstant.h"
#include "game/frame/GameManager.h"
#include "game/widgets/IconSprites.h"
#include "game/widgets/UIInfoEffectList.h"
#include "game/widgets/UiPoint.h"

namespace cq {

namespace {

constexpr int kTileNumberPriority = 250;

eng::Vec2 Normalized(eng::Vec2 v) {
    const float n = std::sqrt(v.x * v.x + v.y * v.y);
    // A flight that starts and ends at the same point has no direction; the zero vector avoids a
    // division by zero.
    return n > 0 ? eng::Vec2{v.x / n, v.y / n} : eng::Vec2{};
}

bool ItemKnown(int itemId) {
    DataManager* data = DataManager::Instance();
    return data && itemId >= 0 && data->GetData<InventoryItemInfo>(itemId) != nullptr;
}

}  // namespace

// ---- the flying icon ----

void UIInventoryItemAnim::ReadFields(eng::FieldReader& reader) {
    reader.Field("_duration", _duration);
    std::vector<float> cross;
    reader.Field("_crossVec", cross);
    // An absent or empty field keeps the default vector; a list of another length is reported and
    // not copied.
    if (cross.size() == 3) std::copy(cross.begin(), cross.end(), _crossVec);
    else if (!cross.empty()) reader.Fail("_crossVec", "expected [x, y, z]");
    _crossVelocity.Read(reader, "_crossVelocity");
    reader.RefObject("_transform", _transform);
    reader.Ref("_icon", _icon);
}

void UIInventoryItemAnim::StartAnimation(int itemId, eng::Vec2 start, eng::Vec2 end) {
    if (_icon) _icon->sprite = ItemIconSprite(itemId);
    if (_transform) _transform->SetActive(true);
    _start = start;
    _end = end;
    _timer = 0;
    // Placed at once, so the icon does not show at its last position until the next update.
    Place(0);
}

void UIInventoryItemAnim::LocalUpdate(float deltaTime) {
    if (_timer < 0) return;
    _timer += deltaTime;
    // Landing is tested before the division below, so a duration of 0 lands on the first update
    // instead of dividing by zero.
    if (_timer >= _duration) {
        _timer = -1;
        if (_transform) _transform->SetActive(false);
        if (SfxManager* sfx = SfxManager::Instance(); sfx && !_sfx.empty()) sfx->Play(_sfx, true);
        Place(1);
        return;
    }
    Place(_timer / _duration);
}

eng::Vec2 UIInventoryItemAnim::PositionAt(float progress) const {
    const eng::Vec2 d = Normalized(_end - _start);
    const float len = std::sqrt(_crossVec[0] * _crossVec[0] + _crossVec[1] * _crossVec[1] + _crossVec[2] * _crossVec[2]);
    // The part in the screen's plane of cross(unit cross vector, (d, 0)).
    const eng::Vec2 side = len > 0 ? eng::Vec2{-_crossVec[2] * d.y / len, _crossVec[2] * d.x / len} : eng::Vec2{};
    // From (0, 0) to (100, 0) with the default cross vector, `side` is (0, 1); a curve value of 20
    // at progress 0.5 gives (50, 20). The curve should be 0 at both ends for the flight to meet
    // its end points.
    return _start + (_end - _start) * progress + side * _crossVelocity.Evaluate(progress);
}

void UIInventoryItemAnim::Place(float progress) {
    if (_transform) PlaceAtUiPoint(_transform, PositionAt(progress));
}

// ---- the slot ----

void UIInventorySlot::ReadFields(eng::FieldReader& reader) {
    reader.Field("inventorySlot", inventorySlot);
    reader.Ref("icon", icon);
    reader.Ref("cnt", cnt);
    reader.Ref("getItemEffect", getItemEffect);
    reader.Ref("loseItemEffect", loseItemEffect);
    reader.Ref("effectList", effectList);
    reader.Field("sprites", sprites);
    reader.RefObject("loseItemEnd", loseItemEnd);
}

void UIInventorySlot::Init(ElementPool* pool) {
    BehaviourEx::Init(pool);
    if (getItemEffect) getItemEffect->SetSound(std::string(GameConstant::GetItemSfx));
    if (loseItemEffect) loseItemEffect->SetSound(std::string(GameConstant::LoseItemSfx));
    // Keeps a repeated Init from registering the handler twice; Release empties the list, so a
    // later Init registers again.
    if (_listeners.Empty())
        _listeners.Add(EventNames::TileNumberText, EventHandler::Bind<&UIInventorySlot::OnTileNumberText>(this), kTileNumberPriority);
}

void UIInventorySlot::Release() {
    _listeners.Clear();
    BehaviourEx::Release();
}

void UIInventorySlot::GetItem(int itemId, int delta, int count, eng::Vec2 startPos) {
    _itemChangeList.push_back({itemId, delta, count, -1, startPos});
}

void UIInventorySlot::LoseItem(int itemId, int delta, int count) {
    // The loss is stored as a negative delta, so losing 2 queues -2. For a loss `startPos` holds
    // the destination, and the flight starts at the slot.
    _itemChangeList.push_back({itemId, -delta, count, -1, UiPointOf(loseItemEnd ? loseItemEnd : Object())});
}

void UIInventorySlot::LocalUpdate(float deltaTime) {
    if (_itemChangeList.empty()) return;
    Anim& head = _itemChangeList.front();
    // A timer of -1 marks a change not yet started. A started one is removed in the update that
    // brings it to 0 or below, so it is not mistaken for a new one.
    if (head.timer < -0.5f) {
        const eng::Vec2 here = UiPointOf(icon ? icon->Object() : Object());
        if (head.delta <= 0) {
            head.timer = loseItemEffect ? loseItemEffect->Duration() : 0;
            if (loseItemEffect) loseItemEffect->StartAnimation(head.itmeId, here, head.startPos);
            // A loss shows the remaining count as the icon leaves, while a gain keeps the old
            // display until the icon lands.
            ShowItem(head.itmeId, head.cnt);
        } else {
            head.timer = getItemEffect ? getItemEffect->Duration() : 0;
            if (getItemEffect) getItemEffect->StartAnimation(head.itmeId, head.startPos, here);
        }
        return;
    }
    head.timer -= deltaTime;
    if (head.timer > 0) return;
    // A count of 0 needs no call here, since a loss already cleared the slot when its flight
    // began.
    if (head.cnt > 0) ShowItem(head.itmeId, head.cnt);
    _itemChangeList.pop_front();
    // Only after the last change, because the inventory may already hold the result of changes
    // still queued.
    if (_itemChangeList.empty()) UpdateInfo();
}

void UIInventorySlot::ShowItem(int itemId, int count) {
    if (icon) {
        // Icon and count are hidden first, so the early return below leaves an empty slot, not the
        // previous item.
        icon->sprite = nullptr;
        icon->Object()->SetActive(false);
    }
    if (cnt) cnt->Object()->SetActive(false);
    if (count <= 0 || !ItemKnown(itemId)) return;
    if (icon) {
        icon->sprite = ItemIconSprite(itemId);
        icon->Object()->SetActive(true);
    }
    // A single item shows no number; a count of 2 shows "x2".
    if (cnt && count >= 2) {
        cnt->text = "x" + std::to_string(count);
        cnt->Object()->SetActive(true);
    }
}

void UIInventorySlot::UpdateInfo() {
    GameManager* game = GameManager::Instance();
    LevelManager* level = game ? game->LevelManager() : nullptr;
    const Inventory* inventory = level ? level->Inventory() : nullptr;
    const auto cell = inventory ? (*inventory)[inventorySlot] : std::nullopt;
    if (cell && !cell->Empty()) ShowItem(cell->id, cell->cnt);
    else ShowItem(-1, 0);
}

bool UIInventorySlot::OnTileNumberText(const EventArgs& args) {
    // Numbers aimed at a room carry its x in int 2; those aimed at the pack carry -1 there.
    if (args.IntLen() < 4 || args.Int(3) != inventorySlot || args.Int(2) >= 0) return false;
    if (effectList) {
        const int image = args.Int(0);
        // An image index outside `sprites` becomes an empty name, which hides the notice's icon
        // but keeps its text.
        const std::string sprite = image >= 0 && image < static_cast<int>(sprites.size()) ? sprites[static_cast<std::size_t>(image)] : "";
        const int n = args.Int(1);
        // -2 gives a red "-2" and 3 a green "+3"; the minus sign comes from to_string, the plus is
        // added here, also for 0.
        const std::string text = n < 0 ? "<color=red>" + std::to_string(n) + "</color>" : "<color=green>+" + std::to_string(n) + "</color>";
        effectList->Play(nullptr, sprite, text, args.StrLen() > 0 ? args.Str(0) : std::string());
    }
    // The number was aimed at this slot, so it counts as handled even without an effect list to
    // show it.
    return true;
}

}  // namespace cq
