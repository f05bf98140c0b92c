// A tutorial step's hook: a component that knows the key of its step and is active exactly while that
// step is in play. Subclasses decide what being active means: passing at once, showing objects, opening
// panels. A controller of a floor's cell (inside the cell's node, or naming the cell by its place) with
// autoStart off starts when its cell turns face up on a floor of its step's tutorial world, and stops
// again when that floor ends; the others start when they are made.
//
// Authored fields: "autoStart" (bool, default true), "tutorialKey" (the step's key), "cell" ([x, y],
// optional: the cell it belongs to when it does not sit in the cell's node).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/frame/BehaviourEx.h"
#include "game/frame/BusListeners.h"

namespace eng {
class GameObject;
}

namespace cq {

class EventArgs;

class TutorialController : public BehaviourEx {
public:
    void ReadFields(eng::FieldReader& reader) override;
    void Init(ElementPool* pool) override;
    void Release() override;
    void LocalUpdate(float deltaTime) override;

    // Starts following the tutorial (once): listens for finished steps and takes the step in play.
    void StartTutorial();
    // Ends this controller's step, if it is the one in play.
    void CompleteTutorial();
    bool OnTutorialCompleted(const EventArgs& args);

    bool Started() const { return _started; }
    // Whether this controller's step is the one in play (as last updated).
    bool Active() const { return _active; }
    int StepId() const;

    bool autoStart = true;
    std::string tutorialKey;
    std::vector<int> cell;

    // The cell this controller belongs to; false when it belongs to none.
    bool Cell(int& x, int& y) const;

protected:
    // Called with whether the step is in play each time the step in play changes, and once at start.
    virtual void TutorialImpl(bool tutorialActived);

private:
    void Update(int step);
    bool OnCellFlipped(const EventArgs& args);
    bool OnEnterFloor(const EventArgs& args);
    void ListenForCell(bool on);
    void Listen(bool on);
    // Whether the floor now played is in the tutorial world of this controller's step.
    bool OnStepsFloor() const;

    bool _started = false;
    bool _active = false;
    bool _listening = false;    // registered for TutorialCompleted
    bool _wantsListen = false;  // started while the bus refused registration: register on a later frame
    BusListeners _cellListeners;
    int _cellX = 0, _cellY = 0;
};

// A step that passes as soon as it is reached.
class TutorialContinue final : public TutorialController {
protected:
    void TutorialImpl(bool tutorialActived) override;
};

// Shows its objects while its step is in play and hides them otherwise. Authored: "tutorialObjects".
class TutorialSceneObjectDisplayer final : public TutorialController {
public:
    void ReadFields(eng::FieldReader& reader) override;
    std::vector<eng::GameObject*> tutorialObjects;

protected:
    void TutorialImpl(bool tutorialActived) override;
};

// Opens its panels, in order, when its step comes, and closes those still open when the step ends or
// the displayer goes. The panels open at the displayer's next update, so that a step reached while a
// screen is being put up opens them over the whole screen, not in the middle of it. Authored: "uiNames".
class TutorialUIDisplayer final : public TutorialController {
public:
    void ReadFields(eng::FieldReader& reader) override;
    void Release() override;
    void LocalUpdate(float deltaTime) override;
    std::vector<std::string> uiNames;
    const std::vector<eng::GameObject*>& OpenedUIs() const { return _openedUIs; }

protected:
    void TutorialImpl(bool tutorialActived) override;

private:
    void CloseOpened();
    bool _toOpen = false;
    std::vector<eng::GameObject*> _openedUIs;
    std::vector<int> _openedIds;  // each panel's identity, beside its address
};

}  // namespace cq
