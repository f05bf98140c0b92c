// A scripted session: a JSON list of steps (waits, taps, long presses, drags, the back key, preference
// changes, panels opened by name, screenshots) played against the running game at the fixed frame clock,
// for tests, tools and review shots. The frame loop asks it before each frame for that frame's input and
// after drawing whether to keep the frame as a picture.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/input/Input.h"

namespace cqapp {

struct ScriptStep {
    enum class Kind { Wait, WaitFor, Tap, Press, Drag, Back, Pref, Display, Shot };
    Kind kind = Kind::Wait;
    int frames = 0;            // wait, the timeout of waitFor, press and drag durations in frames
    std::string node;          // waitFor, and tap or press on a named node
    eng::Vec2 at;              // tap or press at a reference-canvas position; drag start
    eng::Vec2 to;              // drag end
    std::string key;           // pref
    std::optional<int> number; // pref: an integer value, else `text`
    std::string text;          // pref string value, display panel, shot name
};

struct Script {
    std::string file;
    std::string scene = "startup";
    std::vector<ScriptStep> steps;

    // Reads and checks a whole script; nullopt with one line naming the file and the step when it is malformed.
    static std::optional<Script> Load(const std::string& path, std::string& error);
    static std::optional<Script> Parse(const std::string& text, const std::string& file, std::string& error);
};

class ScriptSession final {
public:
    enum class State { Running, Done, Failed };
    // Opens a panel by name for the `display` step; false with the reason when it cannot.
    using DisplayHook = std::function<bool(const std::string& panel, std::string& error)>;

    ScriptSession(Script script, std::string shotsDir);

    // Runs the steps that take no frame, then pushes this frame's input for the step under way. `screen`
    // is the drawing surface in pixels, for the reference-canvas conversion and node rectangles.
    State BeforeFrame(eng::Input& input, eng::Vec2 screen);
    // The file to write this frame as, when the step under way is a shot; empty otherwise.
    std::string ShotPath() const;
    // Counts the frame that just ended against the step under way.
    State AfterFrame();
    // Ends the session at the step under way (a shot that could not be written).
    void Fail(const std::string& reason);

    State Current() const { return _state; }
    // One line naming the script, the step's index and kind, and what went wrong.
    const std::string& Error() const { return _error; }

    // The interface connects the `display` step here; without it the step fails.
    static void SetDisplayHook(DisplayHook hook);

private:
    bool StartStep(const ScriptStep& step, eng::Vec2 screen);
    eng::Vec2 ToScreen(eng::Vec2 reference, eng::Vec2 screen) const;
    bool NodeCentre(const std::string& path, eng::Vec2 screen, eng::Vec2& centre);

    Script _script;
    std::string _shotsDir;
    size_t _index = 0;
    bool _started = false;
    int _frame = 0;  // frames of the step under way
    eng::Vec2 _from;
    eng::Vec2 _to;
    State _state = State::Running;
    std::string _error;
};

}  // namespace cqapp
