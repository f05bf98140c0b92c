/*
 * Turns a JSON script into checked steps and plays them one after another against the running
 * game. Script::Parse passes each entry to StepReader, so a malformed script is refused before any
 * step is played. In play, BeforeFrame starts the step at _index and pushes its input, ShotPath
 * may name a picture for the drawn frame, and AfterFrame counts the frame and moves to the next
 * step. _started links the three: it is set once a step's positions are resolved and cleared when
 * the step ends. A failing step goes through Fail, which stops the session for good.
 */
#include "app/ScriptSession.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/input/InputEvent.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiPreferences.h"

namespace cqapp {
namespace {

using Json = nlohmann::json;
using Kind = ScriptStep::Kind;

// Durations in seconds become frames at this rate: the default press of 0.6 s is 18 frames, the
// default drag of 0.3 s is 9.
constexpr float kFrameRate = 30;
// In frames, so 10 seconds at 30 frames a second.
constexpr int kDefaultTimeout = 300;
constexpr double kDefaultPressSeconds = 0.6;
constexpr double kDefaultDragSeconds = 0.3;
// Scripted touches use the first finger, as a player's thumb would.
constexpr int kFinger = 0;

struct KindName {
    const char* name;
    Kind kind;
};
// The names are both the JSON keys that Read looks for and the words used in error messages. A new
// kind needs a row here and a case in Read, or scripts can not use it.
constexpr KindName kKinds[] = {{"wait", Kind::Wait},   {"waitFor", Kind::WaitFor}, {"tap", Kind::Tap},
                               {"press", Kind::Press}, {"drag", Kind::Drag},       {"back", Kind::Back},
                               {"pref", Kind::Pref},   {"display", Kind::Display}, {"shot", Kind::Shot}};

const char* NameOf(Kind kind) {
    for (const auto& k : kKinds)
        if (k.kind == kind) return k.name;
    return "?";
}

// One hook serves every session in the process. It stays empty, and tests as false, until
// SetDisplayHook fills it; being a local static, it exists by its first use.
ScriptSession::DisplayHook& Hook() {
    static ScriptSession::DisplayHook hook;
    return hook;
}

// Reads one step; false with the fault (without the file and index) in `error`.
class StepReader {
public:
    // Keeps a reference, so the caller's string must outlive the reader.
    explicit StepReader(std::string& error) : _error(error) {}

    // Finds the one known key, which decides the kind, then checks that kind's value and refuses
    // leftover fields. On false the step may be half filled and must be dropped.
    bool Read(const Json& j, ScriptStep& step) {
        if (!j.is_object()) return Fault("a step is an object such as {\"wait\": 30}");
        const KindName* found = nullptr;
        for (const auto& k : kKinds) {
            if (!j.contains(k.name)) continue;
            // {"tap": "A", "back": true} is refused here, since the order of the two would be
            // unclear.
            if (found) return Fault(std::string("one step does one thing, not both '") + found->name + "' and '" + k.name + "'");
            found = &k;
        }
        if (!found) {
            std::string known;
            for (const auto& k : kKinds) known += std::string(known.empty() ? "" : ", ") + k.name;
            return Fault("no known step (" + known + ")");
        }
        step.kind = found->kind;
        const Json& v = j.at(found->name);
        switch (step.kind) {
        case Kind::Wait:
            return Only(j, {"wait"}) && Frames(v, "wait", step.frames);
        case Kind::WaitFor:
            // The default is set first and replaced only when the step has a 'timeout' of its own.
            step.frames = kDefaultTimeout;
            return Only(j, {"waitFor", "timeout"}) && Path(v, "waitFor", step.node) &&
                   (!j.contains("timeout") || Frames(j["timeout"], "timeout", step.frames));
        case Kind::Tap:
            return Only(j, {"tap"}) && Target(v, "tap", step.node, step.at);
        case Kind::Press:
            // A press has 'seconds' beside its key, in the step itself; a drag has it inside its
            // value, so Seconds gets `j` here and `v` there.
            return Only(j, {"press", "seconds"}) && Target(v, "press", step.node, step.at) &&
                   Seconds(j, kDefaultPressSeconds, step.frames);
        case Kind::Drag:
            if (!v.is_object()) return Fault("'drag' takes {\"from\": [x, y], \"to\": [x, y], \"seconds\": S}");
            if (!Only(j, {"drag"}) || !Only(v, {"from", "to", "seconds"})) return false;
            if (!v.contains("from") || !v.contains("to")) return Fault("'drag' needs both 'from' and 'to'");
            return Position(v["from"], "drag.from", step.at) && Position(v["to"], "drag.to", step.to) &&
                   Seconds(v, kDefaultDragSeconds, step.frames);
        case Kind::Back:
            // {"back": false} is a fault, not a step that quietly does nothing.
            if (v != true) return Fault("'back' takes true");
            return Only(j, {"back"});
        case Kind::Pref:
            // The order matters: `v` is const, and reading a missing key of a const object with []
            // is undefined, so contains comes first.
            if (!v.is_object() || !v.contains("key") || !v["key"].is_string() || v["key"].get<std::string>().empty() ||
                !v.contains("value"))
                return Fault("'pref' takes {\"key\": NAME, \"value\": number or text}");
            step.key = v["key"].get<std::string>();
            if (v["value"].is_number_integer()) {
                // Read as 64 bits before the range check, so 3000000000 is refused instead of
                // being cut to fit an int. A number such as 1.0 is not an integer to the JSON
                // library and ends in the last branch.
                auto n = v["value"].get<long long>();
                if (n < INT32_MIN || n > INT32_MAX) return Fault("'pref.value' does not fit a 32-bit integer");
                step.number = static_cast<int>(n);
            } else if (v["value"].is_string()) {
                step.text = v["value"].get<std::string>();
            } else {
                return Fault("'pref.value' is a whole number or a text");
            }
            return Only(j, {"pref"}) && Only(v, {"key", "value"});
        case Kind::Display:
            if (!v.is_string() || v.get<std::string>().empty()) return Fault("'display' takes a panel name");
            step.text = v.get<std::string>();
            return Only(j, {"display"});
        case Kind::Shot:
            return Only(j, {"shot"}) && ShotName(v, step.text);
        }
        return Fault("unreadable step");
    }

private:
    bool Fault(std::string message) {
        _error = std::move(message);
        return false;
    }

    // `j` must be an object, because key() throws for an iterator over an array; the callers check
    // that first.
    bool Only(const Json& j, std::initializer_list<const char*> keys) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool known = std::any_of(keys.begin(), keys.end(), [&](const char* k) { return it.key() == k; });
            if (!known) return Fault("unknown field '" + it.key() + "'");
        }
        return true;
    }

    // The type is tested before the value is read, since get throws on a text. Zero is allowed: a
    // wait of 0 passes without a frame.
    bool Frames(const Json& v, const char* field, int& frames) {
        if (!v.is_number_integer() || v.get<long long>() < 0 || v.get<long long>() > 1000000)
            return Fault(std::string("'") + field + "' takes a whole number of frames from 0 to 1000000, not " + v.dump());
        frames = v.get<int>();
        return true;
    }

    bool Seconds(const Json& j, double fallback, int& frames) {
        double s = fallback;
        if (j.contains("seconds")) {
            if (!j["seconds"].is_number() || j["seconds"].get<double>() <= 0 || j["seconds"].get<double>() > 600)
                return Fault("'seconds' takes a number above 0 and at most 600, not " + j["seconds"].dump());
            s = j["seconds"].get<double>();
        }
        // Rounded to the nearest frame and never below one: 0.01 s is 0.3 frames, rounds to 0 and
        // is raised to 1. A drag divides by this count, so zero must not get through.
        frames = std::max(1, static_cast<int>(std::lround(s * kFrameRate)));
        return true;
    }

    bool Path(const Json& v, const char* field, std::string& path) {
        if (!v.is_string() || v.get<std::string>().empty())
            return Fault(std::string("'") + field + "' takes an object path such as \"UIRoot/title\"");
        path = v.get<std::string>();
        return true;
    }

    bool Position(const Json& v, const char* field, eng::Vec2& at) {
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
            return Fault(std::string("'") + field + "' takes a position [x, y] on the 540x960 canvas, not " + v.dump());
        at = {v[0].get<float>(), v[1].get<float>()};
        // A JSON number such as 1e39 is valid but too large for a float, and is caught here.
        if (!std::isfinite(at.x) || !std::isfinite(at.y)) return Fault(std::string("'") + field + "' is not a finite position");
        return true;
    }

    // A text is a node path, anything else must be a position. Path refuses an empty text, so
    // StartStep can take an empty `node` to mean that the position counts.
    bool Target(const Json& v, const char* field, std::string& node, eng::Vec2& at) {
        if (v.is_string()) return Path(v, field, node);
        return Position(v, field, at);
    }

    // Shots land in the shots folder and nowhere else: a name is one plain file name.
    bool ShotName(const Json& v, std::string& name) {
        if (!v.is_string()) return Fault("'shot' takes a picture name");
        name = v.get<std::string>();
        // The first character can not be a dot and no slash is allowed, so the name stays within
        // the folder. ShotPath adds the ending: "title" becomes "title.png".
        bool plain = !name.empty() && name.size() <= 100 && name[0] != '.' &&
                     std::all_of(name.begin(), name.end(), [](char c) {
                         return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                                c == '-' || c == '.';
                     });
        if (!plain) return Fault("'shot' takes a plain name of letters, digits, '_', '-' and '.', not \"" + name + "\"");
        return true;
    }

    std::string& _error;
};

}  // namespace

std::optional<Script> Script::Load(const std::string& path, std::string& error) {
    std::string text;
    if (!eng::AtomicFile::Read(path, text)) {
        error = path + ": cannot read the script";
        return std::nullopt;
    }
    return Parse(text, path, error);
}

std::optional<Script> Script::Parse(const std::string& text, const std::string& file, std::string& error) {
    // With exceptions turned off, bad JSON comes back as a discarded value and not as a throw.
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        error = file + ": not a JSON document";
        return std::nullopt;
    }
    if (!j.is_object() || !j.contains("steps") || !j["steps"].is_array()) {
        error = file + ": a script is {\"scene\": NAME, \"steps\": [...]}";
        return std::nullopt;
    }
    Script script;
    script.file = file;
    // Walks every field so that a misspelt one is reported instead of ignored. Without a 'scene'
    // the script keeps the default scene of its struct.
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.key() == "steps") continue;
        if (it.key() != "scene") {
            error = file + ": unknown field '" + it.key() + "'";
            return std::nullopt;
        }
        if (!it->is_string() || it->get<std::string>().empty()) {
            error = file + ": 'scene' takes a scene name";
            return std::nullopt;
        }
        script.scene = it->get<std::string>();
    }
    std::string fault;
    StepReader reader(fault);
    const Json& steps = j["steps"];
    for (size_t i = 0; i < steps.size(); ++i) {
        // A fresh step each time, so no field of the step before carries over.
        ScriptStep step;
        if (!reader.Read(steps[i], step)) {
            // The index counts from 0: a fault in the second step reads "steps[1]: ...".
            error = file + ": steps[" + std::to_string(i) + "]: " + fault;
            return std::nullopt;
        }
        script.steps.push_back(std::move(step));
    }
    return script;
}

ScriptSession::ScriptSession(Script script, std::string shotsDir)
    : _script(std::move(script)), _shotsDir(std::move(shotsDir)) {}

void ScriptSession::SetDisplayHook(DisplayHook hook) { Hook() = std::move(hook); }

// Names the step at _index, so it must be called before _index moves on. Past the last step the
// kind is left out and only the index is given.
void ScriptSession::Fail(const std::string& reason) {
    const ScriptStep* step = _index < _script.steps.size() ? &_script.steps[_index] : nullptr;
    _error = _script.file + ": steps[" + std::to_string(_index) + "]" +
             (step ? std::string(" (") + NameOf(step->kind) + ")" : std::string()) + ": " + reason;
    _state = State::Failed;
}

// One scale serves both axes: at a scale of 2, the position [100, 50] becomes (200, 100).
eng::Vec2 ScriptSession::ToScreen(eng::Vec2 reference, eng::Vec2 screen) const {
    float scale = eng::UiScale(screen);
    return {reference.x * scale, reference.y * scale};
}

// Calls Fail itself, so a caller only has to pass the false on. A rectangle at (10, 20) of 100 by
// 40 gives the centre (60, 40).
bool ScriptSession::NodeCentre(const std::string& path, eng::Vec2 screen, eng::Vec2& centre) {
    eng::GameObject* object = eng::GameObject::Find(path);
    if (!object || !object->ActiveInHierarchy()) {
        Fail("no active object at " + path);
        return false;
    }
    eng::Rect r = eng::RectTransform::RectOf(object, screen);
    centre = {r.x + r.w / 2, r.y + r.h / 2};
    return true;
}

// Resolves where the step acts and does the steps that take no frame; false when the step failed.
bool ScriptSession::StartStep(const ScriptStep& step, eng::Vec2 screen) {
    // Runs once per step. The positions are kept in _from and _to, so a node that moves during a
    // press does not move the touch.
    switch (step.kind) {
    case Kind::Tap:
    case Kind::Press:
        if (!step.node.empty()) return NodeCentre(step.node, screen, _from);
        _from = ToScreen(step.at, screen);
        return true;
    case Kind::Drag:
        _from = ToScreen(step.at, screen);
        _to = ToScreen(step.to, screen);
        return true;
    case Kind::Pref:
        if (step.number) eng::Preferences::SetInt(step.key, *step.number);
        else eng::Preferences::SetString(step.key, step.text);
        // Interface settings take effect at once, as the settings panel's do; others when their owner reads them.
        if (step.key == eng::UiPreferences::kScaleKey || step.key == eng::UiPreferences::kReduceMotionKey)
            eng::UiPreferences::Apply();
        return true;
    case Kind::Display: {
        if (!Hook()) {
            Fail("no interface is connected to open panel '" + step.text + "'");
            return false;
        }
        std::string error;
        // The hook's own reason is preferred; the general message stands in when it gave none.
        if (!Hook()(step.text, error)) {
            Fail(error.empty() ? "panel '" + step.text + "' cannot be opened" : error);
            return false;
        }
        return true;
    }
    default:
        return true;
    }
}

namespace {

// Steps done entirely when they start.
bool TakesNoFrame(const ScriptStep& step) {
    // A waitFor whose node is already there costs no frame, so the next step can act in this same
    // frame.
    return step.kind == Kind::Pref || step.kind == Kind::Display || (step.kind == Kind::Wait && step.frames == 0) ||
           (step.kind == Kind::WaitFor && eng::GameObject::Find(step.node) != nullptr);
}

}  // namespace

ScriptSession::State ScriptSession::BeforeFrame(eng::Input& input, eng::Vec2 screen) {
    // Steps that take no frame run back to back in this loop. The first step that needs a frame
    // pushes its input and leaves through the last break, so one frame carries the input of at
    // most one step.
    while (_state == State::Running) {
        if (_index >= _script.steps.size()) {
            _state = State::Done;
            break;
        }
        const ScriptStep& step = _script.steps[_index];
        if (!_started) {
            // StartStep has already called Fail, so the state returned below is Failed.
            if (!StartStep(step, screen)) break;
            _started = true;
            _frame = 0;
            if (TakesNoFrame(step)) {
                ++_index;
                _started = false;
                continue;
            }
        }
        switch (step.kind) {
        case Kind::Tap:
            // Finger down in the first frame and up in the second; AfterFrame ends the tap after
            // these two.
            input.Push(_frame == 0 ? eng::InputEvent::Down(kFinger, _from) : eng::InputEvent::Up(kFinger, _from));
            break;
        case Kind::Press:
            if (_frame == 0) input.Push(eng::InputEvent::Down(kFinger, _from));
            else if (_frame == step.frames) input.Push(eng::InputEvent::Up(kFinger, _from));
            break;
        case Kind::Drag:
            if (_frame == 0) {
                input.Push(eng::InputEvent::Down(kFinger, _from));
            } else {
                // Runs from 1/frames to exactly 1: in a drag of 9 frames, frame 3 is a third of
                // the way. The last frame moves to the end and lifts there, so the release is at
                // `to` itself.
                float t = static_cast<float>(_frame) / step.frames;
                eng::Vec2 at{_from.x + (_to.x - _from.x) * t, _from.y + (_to.y - _from.y) * t};
                input.Push(eng::InputEvent::Move(kFinger, at));
                if (_frame == step.frames) input.Push(eng::InputEvent::Up(kFinger, at));
            }
            break;
        case Kind::Back:
            input.Push(eng::InputEvent::Back());
            break;
        default:
            break;
        }
        break;
    }
    return _state;
}

std::string ScriptSession::ShotPath() const {
    // Gives a path only between BeforeFrame and AfterFrame, as _started is false outside a step
    // under way.
    if (_state != State::Running || _index >= _script.steps.size() || !_started) return {};
    const ScriptStep& step = _script.steps[_index];
    if (step.kind != Kind::Shot) return {};
    return (std::filesystem::path(_shotsDir) / (step.text + ".png")).string();
}

ScriptSession::State ScriptSession::AfterFrame() {
    if (_state != State::Running || _index >= _script.steps.size() || !_started) return _state;
    const ScriptStep& step = _script.steps[_index];
    // Counted first, so the tests below see how many frames the step has had, this one included.
    ++_frame;
    bool done = false;
    switch (step.kind) {
    case Kind::Wait:
        done = _frame >= step.frames;
        break;
    case Kind::WaitFor:
        done = eng::GameObject::Find(step.node) != nullptr;
        // The node is looked for before the timeout is tested, so one that appears in the very
        // last frame still counts. A timeout of 0 still gives it one frame.
        if (!done && _frame >= step.frames) {
            Fail(step.node + " did not appear within " + std::to_string(step.frames) + " frames");
            return _state;
        }
        break;
    case Kind::Tap:
        done = _frame >= 2;
        break;
    case Kind::Press:
    case Kind::Drag:
        // Greater than, not equal: the release is pushed in the frame numbered `frames`, and that
        // frame must end too.
        done = _frame > step.frames;
        break;
    default:
        done = true;
        break;
    }
    if (done) {
        ++_index;
        _started = false;
        // Reports the end right after the last frame. A script that is empty or ends in steps
        // without a frame gets its Done from BeforeFrame.
        if (_index >= _script.steps.size()) _state = State::Done;
    }
    return _state;
}

}  // namespace cqapp
