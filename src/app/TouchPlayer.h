// Plays commands the way a player's finger would: each one becomes taps at the places the screen shows
// for it (a room's rectangle on the floor, a button found in the drawn interface by what it sends) on
// the headless software surface, one drawn frame at a time at the fixed clock. Nothing is issued to the
// command seam from here: the screens themselves turn the taps into commands.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/input/InputEvent.h"
#include "game/command/Command.h"

namespace eng {
class Button;
class GameObject;
class SdlBackend;
}  // namespace eng

namespace cq {
class CommandSeam;
}

namespace cqapp {

class TouchPlayer final {
public:
    // `step` runs one frame the way its world counts them (it calls Frame).
    TouchPlayer(std::unique_ptr<eng::SdlBackend> backend, std::function<void()> step);
    ~TouchPlayer();
    TouchPlayer(const TouchPlayer&) = delete;
    TouchPlayer& operator=(const TouchPlayer&) = delete;

    // The 540x960 software surface; nullptr with the reason when SDL cannot give one.
    static std::unique_ptr<TouchPlayer> Open(std::function<void()> step, std::string& error);

    // One whole frame: the touches due, updates, pointer routing, drawing.
    void Frame();

    // Carries `command` out by touch; empty, or the one-line reason the screen did not offer the way
    // (a control that never came up). Starting a run is not a touch of the dungeon's screens: refused.
    std::string Perform(const cq::cmd::Command& command, const cq::CommandSeam& seam);
    // Ends the run on the result panel by its return button.
    std::string LeaveResult();
    // Whether a result panel is on screen.
    static bool ResultShown();

    // Taps, once it shows and nothing covers it, the topmost usable button sending `message` (with
    // `argument`) on the panel named `panel`; empty, or why it never came up.
    std::string PressOn(std::string_view panel, std::string_view message, std::string_view argument = {});
    // Taps the topmost usable button anywhere on the interface that `match` takes, now; false when none
    // can be tapped this frame.
    bool PressFirst(const std::function<bool(const eng::Button&)>& match);
    // Lets the frames pass, drawing each.
    void Wait(int frames) { Frames(frames); }

    // Frames until the game has nothing under way and the screen has stopped moving; false when it
    // never did.
    bool Settle(const cq::CommandSeam& seam);
    bool Shot(const std::string& path, std::string& error);

private:
    using Root = std::function<eng::GameObject*()>;
    using Match = std::function<bool(const eng::Button&)>;
    // Taps the topmost usable button under `root` that `match` takes, once it shows and nothing covers
    // it; `what` names it in the reason when it never does.
    std::string Press(const Root& root, const Match& match, const std::string& what);
    // The same for a button that sends `message` (with `argument`) in the panel named `panel`.
    std::string Press(std::string_view panel, std::string_view message, std::string_view argument = {});
    // The topmost button under `root` that `match` takes, when it can be tapped now.
    eng::Button* Usable(eng::GameObject* root, const Match& match) const;
    // Taps such a button sending `message` at once; false when there is none.
    bool PressNow(eng::GameObject* root, std::string_view message);
    std::string TapRoom(int x, int y);
    void Tap(eng::Vec2 at);
    void Frames(int n);

    std::unique_ptr<eng::SdlBackend> _backend;
    std::function<void()> _step;
    std::vector<eng::InputEvent> _due;
};

}  // namespace cqapp
