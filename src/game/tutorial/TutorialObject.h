// The pointer of a tutorial step over a room of the floor: made by a TutorialObjectCreator while its
// step is in play, it stands over its room wherever the floor is scrolled, and its button enters the
// room as a tap would and ends the step.
//
// TutorialObject: on the pointer template's root; messages for buttons: "ClickTileAndCompleteTutorial".
// TutorialObjectCreator authored fields: "tutorialObjectName" (template path in the archive),
// "assetbundleName" (archive), "parent" {"ref"} (optional; the interface's root when absent), plus the
// controller's fields. The room is the cell the creator sits in.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Vec2.h"

#include "game/frame/BehaviourEx.h"
#include "game/tutorial/TutorialController.h"

namespace eng {
class GameObject;
}

namespace cq {

class TileController;
class TutorialObjectCreator;

class TutorialObject final : public BehaviourEx {
public:
    void LocalUpdate(float deltaTime) override;
    bool AcceptsMessage(std::string_view message) const override;
    void HandleMessage(std::string_view message, std::string_view argument) override;

    void SetTarget(TileController* controller, TutorialObjectCreator* tutorial);
    // Taps the room; when the floor takes the tap, the creator's step ends.
    void ClickTileAndCompleteTutorial();
    // Moves the pointer over its room as the floor is drawn now.
    void Follow();

    TileController* Tile() const { return _controller; }

protected:
    void Release() override;

private:
    // Moves the instruction sideways so that it stays inside a parent of that width.
    void KeepTipOnScreen(float width);

    TileController* _controller = nullptr;
    TutorialObjectCreator* _tutorial = nullptr;
    eng::Vec2 _tipMin, _tipMax;  // the instruction's authored offsets
    bool _tipKept = false;
};

// The pointer is made at the creator's next update while its step is in play (and made again should a
// screen change take it away), under `parent` or else the oldest panel on screen, the screen's own,
// so that dialogs opened over the floor stay above it.
class TutorialObjectCreator final : public TutorialController {
public:
    void ReadFields(eng::FieldReader& reader) override;
    void Release() override;
    void LocalUpdate(float deltaTime) override;

    std::string tutorialObjectName;
    std::string assetbundleName;
    eng::GameObject* parent = nullptr;

    TileController* Controller() const;
    eng::GameObject* Pointer() const { return _obj; }

protected:
    void TutorialImpl(bool tutorialActived) override;

private:
    friend class TutorialObject;
    void DestroyPointer();
    void MakePointer();
    eng::GameObject* _obj = nullptr;
    bool _failed = false;  // the template could not be had: said once, not every frame
};

}  // namespace cq
