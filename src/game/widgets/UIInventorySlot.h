// One inventory slot of the dungeon screen: its item's icon and count, changes shown one at a time as a
// flying icon (into the slot from where the item came, out of it towards `loseItemEnd`), and the numbers
// aimed at this slot floating up from it.
//
// UIInventoryItemAnim authored fields: "_duration" (seconds), "_crossVec" [x, y, z] (with the flight's
// direction it gives the side the arc bends to; [0, 0, 1] bends to the right of the flight, y being down),
// "_crossVelocity" [[progress, reference px], ...] (how far off the straight line, over progress 0..1),
// "_transform" {"ref"} (the flying object; anywhere in the panel, best above the slots), "_icon" {"ref"}
// (its Image).
// UIInventorySlot authored fields: "inventorySlot" (index), "icon" {"ref"} (Image), "cnt" {"ref"} (Text),
// "getItemEffect", "loseItemEffect" {"ref"} (UIInventoryItemAnim), "effectList" {"ref"}
// (UIInfoEffectList), "sprites" (sprite names by the notice's image index: HP, defence, attack, coin,
// light), "loseItemEnd" {"ref"} (where lost items fly to).
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/core/Vec2.h"
#include "game/frame/BehaviourEx.h"
#include "game/frame/BusListeners.h"
#include "game/frame/EventArgs.h"
#include "game/widgets/KeyedCurve.h"

namespace eng {
class GameObject;
class Image;
class Text;
}  // namespace eng

namespace cq {

class UIInfoEffectList;

class UIInventoryItemAnim final : public BehaviourEx {
public:
    void ReadFields(eng::FieldReader& reader) override;
    void LocalUpdate(float deltaTime) override;

    // Flies the item's icon from `start` to `end` (UI root reference pixels).
    void StartAnimation(int itemId, eng::Vec2 start, eng::Vec2 end);
    // The sound played when a flight lands.
    void SetSound(const std::string& sfx) { _sfx = sfx; }

    float Duration() const { return _duration; }
    bool Flying() const { return _timer >= 0; }
    // Where the flight stands at `progress` (0..1).
    eng::Vec2 PositionAt(float progress) const;

private:
    void Place(float progress);

    float _duration = 0.4f;
    float _crossVec[3] = {0, 0, 1};
    KeyedCurve _crossVelocity;
    eng::GameObject* _transform = nullptr;
    eng::Image* _icon = nullptr;
    eng::Vec2 _start;
    eng::Vec2 _end;
    float _timer = -1;
    std::string _sfx;
};

class UIInventorySlot final : public BehaviourEx {
public:
    struct Anim {
        int itmeId = -1;
        int delta = 0;  // > 0 a gain, <= 0 a loss
        int cnt = 0;    // what the slot holds after the change
        float timer = -1;
        eng::Vec2 startPos;
    };

    int inventorySlot = 0;
    eng::Image* icon = nullptr;
    eng::Text* cnt = nullptr;
    UIInventoryItemAnim* getItemEffect = nullptr;
    UIInventoryItemAnim* loseItemEffect = nullptr;
    UIInfoEffectList* effectList = nullptr;
    std::vector<std::string> sprites;
    eng::GameObject* loseItemEnd = nullptr;

    void ReadFields(eng::FieldReader& reader) override;
    void Init(ElementPool* pool) override;
    void Release() override;
    void LocalUpdate(float deltaTime) override;

    // `startPos` in UI root reference pixels (UIManager::WorldPosToUI of the room it came from).
    void GetItem(int itemId, int delta, int cnt, eng::Vec2 startPos);
    void LoseItem(int itemId, int delta, int cnt);
    // Shows what the run's inventory holds in this slot (empty without a run).
    void UpdateInfo();

    bool OnTileNumberText(const EventArgs& args);

    const std::deque<Anim>& Changes() const { return _itemChangeList; }

private:
    void ShowItem(int itemId, int count);

    std::deque<Anim> _itemChangeList;
    BusListeners _listeners;
};

}  // namespace cq
