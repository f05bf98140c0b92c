// Plays authored animation states on an object and the objects under it: tweens of alpha (the object's
// CanvasGroup), scale, position, rotation, colour (Image or Text), fill (Image) and sprite frames, over
// named or keyed curves, with boolean and trigger parameters that move between states. Panels open with
// "fadein" and close with "fadeout"; the end of a state reaches listeners, so closing waits for it.
//
// Authored fields (every name checked when the template is read):
//   "initial": state played when the object wakes, unless code played one before
//   "preset": "panel"                             the panels' "fadein" (180 ms ease-out, alpha 0 to 1,
//                                                 scale 0.92 to 1) and "fadeout" (120 ms ease-in, to
//                                                 alpha 0 and scale 0.92); "states" may replace either
//   "curves": {"name": [[t, v], ...]}             keyed curves over normalised time
//   "bools": {"name": false}, "triggers": ["name"]
//   "states": {"name": {"duration": s, "curve": c, "loop": b, "next": state,
//              "tracks": [{"property": p, "target": "Child/Path", "from": v, "to": v, "curve": c} |
//                         {"property": p, "keys": [[t, v], ...]} |
//                         {"property": "sprite", "frames": ["name", ...], "fps": n}]}}
//   "transitions": [{"from": state | "any", "to": state, "when": {"bool": value}, "trigger": name,
//                    "atEnd": b}]
// Properties: "alpha", "scale" ([x, y] or one number), "position" ([x, y], the object's local position),
// "rotation" (degrees, clockwise), "color" ("#rrggbbaa"), "fill" (0..1), "sprite" (frame names).
#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/scene/Component.h"
#include "engine/ui/Curve.h"

namespace eng {

class Animator final : public Component {
public:
    // (Re)starts a state from its beginning; an unknown name is logged once and changes nothing.
    void Play(std::string_view state);
    bool HasState(std::string_view state) const;
    std::vector<std::string> StateNames() const;
    // The state played last (empty before any), also once it has ended.
    const std::string& CurrentState() const;
    // A non-looping state still running, or a looping state.
    bool IsPlaying() const;
    void SetBool(std::string_view parameter, bool value);
    bool GetBool(std::string_view parameter) const;
    // Stays set until a transition takes it.
    void SetTrigger(std::string_view parameter);

    using StateEndHandler = std::function<void(const std::string& state)>;
    // Called once when a non-looping state reaches its end (not when another state cuts it short).
    int AddStateEndListener(StateEndHandler handler);
    void RemoveStateEndListener(int id);

    // Seconds into the current state.
    float StateTime() const { return _time; }

    void ReadFields(FieldReader& reader) override;

protected:
    void Awake() override;
    void Update() override;

private:
    enum class Property { Alpha, Scale, Position, Rotation, Color, Fill, Sprite };
    struct Value {
        float v[4] = {0, 0, 0, 0};
    };
    struct Track {
        Property property = Property::Alpha;
        std::string target;  // path below the animator's object; empty: the object itself
        std::optional<Value> from;
        Value to;
        std::vector<std::pair<float, Value>> keys;
        std::optional<Curve> curve;
        std::vector<std::string> frames;
        float fps = 0;
        std::vector<TexturePtr> textures;  // the frames' pictures, looked up on first use
    };
    struct State {
        std::string name;
        float duration = 0;
        Curve curve;
        bool loop = false;
        int next = -1;
        std::vector<Track> tracks;
    };
    struct Parameter {
        std::string name;
        bool trigger = false;
        bool value = false;
    };
    struct Transition {
        int from = -1;  // -1: any state
        int to = -1;
        std::vector<std::pair<int, bool>> when;
        int trigger = -1;
        bool atEnd = false;
    };

    int FindState(std::string_view name) const;
    int FindParameter(std::string_view name) const;
    void Begin(int state);
    void Advance(float deltaTime);
    bool TakeTransition(bool atEnd);
    void Apply();
    float Duration() const;
    Value Sample(const Track& track, std::size_t index, float seconds) const;
    GameObject* TargetOf(const Track& track) const;
    std::optional<Value> Read(const Track& track) const;
    void Write(Track& track, const Value& value, float seconds);
    void LogOnce(std::string_view what, std::string_view name);

    friend struct AnimatorReader;

    std::vector<State> _states;
    std::vector<Parameter> _parameters;
    std::vector<Transition> _transitions;
    std::string _initial;

    int _state = -1;
    float _time = 0;
    bool _running = false;
    bool _reduced = false;
    int _serial = 0;  // counts state starts, so an end listener that plays another state is noticed
    std::vector<Value> _startValues;
    std::vector<std::pair<int, StateEndHandler>> _listeners;
    int _nextListener = 1;
    std::set<std::string, std::less<>> _logged;
};

}  // namespace eng
