/*
 * Puts a pointer over one room of the floor while a tutorial step is in play, and passes a tap on
 * it to that room. The creator waits until its step is active and its tile exists, makes the
 * pointer from a template, and hands it the tile and itself. The pointer then follows the room on
 * each update and completes the creator's step once a tap is taken. Each holds the other's
 * address, so DestroyPointer and the pointer's Release both cut the link.
 */
#include "game/tutorial/TutorialObject.h"

#include <vector>

#include "engine/scene/FieldReader.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/assets/AssetBundles.h"
#include "game/dungeon/LevelAssetFinder.h"
#include "game/dungeon/TileController.h"
#include "game/frame/EventArgs.h"
#include "game/frame/EventNames.h"
#include "game/frame/GameEventDispatcher.h"
#include "game/frame/Log.h"
#include "game/tiles/FloorView.h"
#include "game/tutorial/TutorialSteps.h"
#include "game/ui/UIManager.h"

namespace cq {

// ---- TutorialObject ----

void TutorialObject::LocalUpdate(float) { Follow(); }

bool TutorialObject::AcceptsMessage(std::string_view message) const { return message == "ClickTileAndCompleteTutorial"; }

void TutorialObject::HandleMessage(std::string_view message, std::string_view) {
    if (message == "ClickTileAndCompleteTutorial") ClickTileAndCompleteTutorial();
}

void TutorialObject::SetTarget(TileController* controller, TutorialObjectCreator* tutorial) {
    _controller = controller;
    _tutorial = tutorial;
    Follow();
}

void TutorialObject::ClickTileAndCompleteTutorial() {
    if (!_controller) return;
    // Copied before the tap: if the tap leads to this pointer being detached, _tutorial is
    // cleared, but the step still has to be completed.
    TutorialObjectCreator* creator = _tutorial;
    bool taken = true;
    if (FloorView* floor = FloorView::Current()) {
        // An empty answer from Tap means the floor took it. Without a floor view, taken stays true
        // and the step completes regardless.
        taken = floor->Tap(_controller->_x, _controller->_y).empty();
    } else if (auto* bus = GameEventDispatcher::Instance()) {
        bus->Call(EventNames::ClickCard, EventArgs3Int(_controller->_x, _controller->_y, 1));
    }
    // A tap the floor refused (a round still running, the floor changing) leaves the step for the next.
    if (taken && creator) creator->CompleteTutorial();
}

void TutorialObject::Follow() {
    FloorView* floor = FloorView::Current();
    const eng::GameObject* parent = Object()->Parent();
    const auto* parentRect = parent ? parent->GetComponent<eng::RectTransform>() : nullptr;
    eng::Rect room;
    if (!floor || !parentRect || !_controller || !floor->RoomRect(_controller->_x, _controller->_y, room)) return;
    if (tutorial::PlaceOver(Object(), room)) KeepTipOnScreen(parentRect->LocalRect().w);
}

// Example: in a width of 400, a tip reaching from 350 to 450 passes the right limit of 392, so it
// shifts by -58 to 292..392. A tip too wide for both limits is aligned to the left one.
void TutorialObject::KeepTipOnScreen(float width) {
    eng::GameObject* tip = Object()->FindChild("Tip");
    auto* tipRect = tip ? tip->GetComponent<eng::RectTransform>() : nullptr;
    auto* rect = Object()->GetComponent<eng::RectTransform>();
    if (!tipRect || !rect) return;
    // The authored offsets are kept once and each shift starts from them; shifting the current
    // offsets would add up from update to update and never let the tip return.
    if (!_tipKept) {
        _tipMin = tipRect->offsetMin;
        _tipMax = tipRect->offsetMax;
        _tipKept = true;
    }
    // The tip hangs from the pointer's anchor point; moved sideways as far as it takes to stay in view.
    constexpr float kMargin = 8;
    const float anchorX = rect->offsetMin.x + (rect->offsetMax.x - rect->offsetMin.x) * tipRect->anchorMin.x;
    const float left = anchorX + _tipMin.x, right = anchorX + _tipMax.x;
    float shift = 0;
    if (left < kMargin) shift = kMargin - left;
    else if (right > width - kMargin) shift = width - kMargin - right;
    tipRect->offsetMin = {_tipMin.x + shift, _tipMin.y};
    tipRect->offsetMax = {_tipMax.x + shift, _tipMax.y};
}

void TutorialObject::Release() {
    // Clears the creator's hold on an object that is going; if its step is still active, its next
    // update makes a new pointer.
    if (_tutorial) _tutorial->_obj = nullptr;
    _tutorial = nullptr;
    BehaviourEx::Release();
}

// ---- TutorialObjectCreator ----

void TutorialObjectCreator::ReadFields(eng::FieldReader& reader) {
    TutorialController::ReadFields(reader);
    reader.Field("tutorialObjectName", tutorialObjectName);
    reader.Field("assetbundleName", assetbundleName);
    reader.RefObject("parent", parent);
}

void TutorialObjectCreator::Release() {
    DestroyPointer();
    TutorialController::Release();
}

// A tile above this object in the tree wins over the authored cell.
TileController* TutorialObjectCreator::Controller() const {
    for (const eng::GameObject* o = Object(); o; o = o->Parent())
        if (auto* tile = o->GetComponent<TileController>()) return tile;
    // Named by its place: that cell of the floor now laid out.
    int x = 0, y = 0;
    const LevelAssetFinder* finder = LevelAssetFinder::Instance();
    if (!finder || !Cell(x, y)) return nullptr;
    std::vector<TileController*> tiles;
    finder->Root()->GetComponentsInChildren(tiles);
    // Destroyed tiles can still be found in the tree, so they are passed over.
    for (TileController* tile : tiles)
        if (tile->_x == x && tile->_y == y && !tile->Object()->IsDestroyed()) return tile;
    return nullptr;
}

// Removes the pointer whichever way the step changed; making one is left to LocalUpdate, as the
// tile may not exist yet.
void TutorialObjectCreator::TutorialImpl(bool) { DestroyPointer(); }

void TutorialObjectCreator::LocalUpdate(float deltaTime) {
    TutorialController::LocalUpdate(deltaTime);
    if (Active() && !_obj && !_failed && Controller()) MakePointer();
}

void TutorialObjectCreator::MakePointer() {
    AssetBundles* archives = AssetBundles::Instance();
    const auto made = archives ? archives->LoadAsset<eng::Template>(assetbundleName, tutorialObjectName) : nullptr;
    UIManager* ui = UIManager::Instance();
    eng::GameObject* under = parent;
    if (!under && ui) under = ui->CurUIs().empty() ? ui->UIRoot() : ui->CurUIs().front();
    // With nowhere to put the pointer, _failed stays false and the next update tries again; a
    // template that did not load sets it, so the error is logged once and not on every update.
    if (!under) return;
    if (!made) {
        _failed = true;
        Log::Error("tutorial step {0}: no pointer {1} in {2}", tutorialKey, tutorialObjectName, assetbundleName);
        return;
    }
    _obj = made->Instantiate(under);
    if (auto* pointer = _obj ? _obj->GetComponentInChildren<TutorialObject>(true) : nullptr)
        pointer->SetTarget(Controller(), this);
}

void TutorialObjectCreator::DestroyPointer() {
    eng::GameObject* obj = _obj;
    _obj = nullptr;
    if (!obj) return;
    // Detached before Destroy, so the pointer's Release cannot reach back and clear _obj when it
    // may already hold a newer pointer.
    if (auto* pointer = obj->GetComponentInChildren<TutorialObject>(true)) pointer->SetTarget(nullptr, nullptr);
    eng::GameObject::Destroy(obj);
}

}  // namespace cq
