/*
 * Plays named animation states on an object and the objects below it. AnimatorReader turns the
 * template's JSON into states, tracks, parameters and transitions, with names resolved to indices;
 * it reads them in an order that lets later parts look up the names of earlier ones. At run time
 * Begin records where the tracks stand, and Advance takes a transition if one holds, moves the
 * clock and has Apply sample and write the tracks. When a state that doesn't loop runs out,
 * listeners are told first, then transitions at its end are tried, and last its next state.
 */
#include "engine/ui/Animator.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/core/Console.h"
#include "engine/core/Time.h"
#include "engine/render/Color.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSettings.h"

namespace eng {
namespace {

// Under reduced motion every state is this short cross-fade.
constexpr float kReducedSeconds = 0.1f;

using json = nlohmann::json;

// A row is found by casting Animator::Property to an index, so a row out of step with the enum
// would give a track another property's size and fade rule.
struct PropertyInfo {
    const char* name;
    int size;          // floats in a value
    bool fades;        // alpha, colour, fill: eased under reduced motion; the rest jump to their pose
    const char* needs; // the component the target must carry, if any
};

// In the order of Animator::Property.
constexpr PropertyInfo kProperties[] = {
    {"alpha", 1, true, "CanvasGroup"}, {"scale", 2, false, nullptr},   {"position", 2, false, nullptr},
    {"rotation", 1, false, nullptr},   {"color", 4, true, "Image or Text"}, {"fill", 1, true, "Image"},
    {"sprite", 0, false, "Image"},
};

// "preset": "panel": how every panel opens and closes, unless its template says otherwise.
constexpr const char* kPanelPreset = R"({
  "fadein": {"duration": 0.18, "curve": "easeOut",
             "tracks": [{"property": "alpha", "from": 0, "to": 1}, {"property": "scale", "from": 0.92, "to": 1}]},
  "fadeout": {"duration": 0.12, "curve": "easeIn",
              "tracks": [{"property": "alpha", "to": 0}, {"property": "scale", "to": 0.92}]}})";

std::string Quoted(std::string_view s) { return "'" + std::string(s) + "'"; }

}  // namespace

// Reads the authored states; every fault names the field it sits in ("states.fadein.tracks[0].to").
struct AnimatorReader {
    Animator& a;
    FieldReader& reader;
    // Holds the template's own curves only while it is being read. CurveNamed hands out copies, so
    // states and tracks don't depend on this map afterwards.
    std::map<std::string, Curve, std::less<>> curves;
    // The state is kept as an index because _states still grows, and may reallocate, while these
    // are collected.
    struct Next {
        std::size_t state;
        std::string field;
        std::string name;
    };
    std::vector<Next> pendingNext;  // states name theirs before those are read

    void Fail(const std::string& field, const std::string& what) { reader.Fail(field, what); }

    // The default covers scale, position and rotation, which sit on the GameObject itself. The
    // other cases must agree with the components Read and Write look for, or a track could pass
    // this check and then change nothing.
    static bool HasNeeded(const GameObject* o, Animator::Property property) {
        switch (property) {
        case Animator::Property::Alpha: return o->GetComponent<CanvasGroup>() != nullptr;
        case Animator::Property::Color: return o->GetComponent<Image>() || o->GetComponent<Text>();
        case Animator::Property::Fill:
        case Animator::Property::Sprite: return o->GetComponent<Image>() != nullptr;
        default: return true;
        }
    }

    // Reports each key that isn't in the list, so a misspelt field is named instead of being
    // silently left out of the animation.
    void Unknown(const json& obj, const std::string& field, std::initializer_list<const char*> known) {
        for (auto it = obj.begin(); it != obj.end(); ++it) {
            bool ok = false;
            for (const char* k : known) ok = ok || it.key() == k;
            if (!ok) Fail(field + "." + it.key(), "unknown field");
        }
    }

    bool Number(const json& j, const std::string& field, float& out) {
        if (!j.is_number()) {
            Fail(field, "expected a number");
            return false;
        }
        out = j.get<float>();
        return true;
    }

    // Built-in names are tried before the template's own. An empty result means the fault is
    // already reported and the caller keeps the curve it would use without the field.
    std::optional<Curve> CurveNamed(const json& j, const std::string& field) {
        if (!j.is_string()) {
            Fail(field, "expected a curve name");
            return std::nullopt;
        }
        auto name = j.get<std::string>();
        if (auto c = Curve::Named(name)) return c;
        if (auto it = curves.find(name); it != curves.end()) return it->second;
        Fail(field, "unknown curve " + Quoted(name) + " (linear, easeIn, easeOut, easeInOut or one of \"curves\")");
        return std::nullopt;
    }

    // Checks the shape and the times only; the values stay as pointers because their form depends
    // on the property. The JSON must outlive the list, and after a false result the list may hold
    // the keys read so far.
    bool KeyList(const json& j, const std::string& field, std::vector<std::pair<float, const json*>>& out) {
        if (!j.is_array() || j.empty()) {
            Fail(field, "expected [[time, value], ...]");
            return false;
        }
        // Starting below 0 admits a first key at 0. Equal times pass too: keys at 0, 0.5, 0.5 and
        // 1 make the value jump halfway.
        float last = -1;
        for (std::size_t i = 0; i < j.size(); ++i) {
            const json& k = j[i];
            std::string f = field + "[" + std::to_string(i) + "]";
            if (!k.is_array() || k.size() != 2 || !k[0].is_number()) {
                Fail(f, "expected [time, value]");
                return false;
            }
            float t = k[0].get<float>();
            if (t < 0 || t > 1 || t < last) {
                Fail(f, "key times run from 0 to 1 in ascending order");
                return false;
            }
            last = t;
            out.emplace_back(t, &k[1]);
        }
        return true;
    }

    void ReadCurves(const json* j) {
        if (!j) return;
        if (!j->is_object()) return Fail("curves", "expected {\"name\": [[time, value], ...]}");
        for (auto it = j->begin(); it != j->end(); ++it) {
            std::string field = "curves." + it.key();
            // CurveNamed looks at the built-in curves first, so an authored curve under such a
            // name could never be reached.
            if (Curve::Named(it.key())) {
                Fail(field, "a built-in curve has this name");
                continue;
            }
            std::vector<std::pair<float, const json*>> keys;
            if (!KeyList(*it, field, keys)) continue;
            std::vector<Curve::Key> out;
            bool ok = true;
            for (std::size_t i = 0; i < keys.size() && ok; ++i) {
                float v = 0;
                ok = Number(*keys[i].second, field + "[" + std::to_string(i) + "]", v);
                out.push_back({keys[i].first, v});
            }
            if (ok) curves.emplace(it.key(), Curve::Keyed(std::move(out)));
        }
    }

    // Booleans and triggers go into one list, so a single index can name either kind. Booleans
    // come first, which lets the trigger loop refuse a name that a boolean or an earlier trigger
    // has taken.
    void ReadParameters(const json* bools, const json* triggers) {
        if (bools) {
            if (!bools->is_object()) Fail("bools", "expected {\"name\": false, ...}");
            else
                for (auto it = bools->begin(); it != bools->end(); ++it) {
                    if (!it->is_boolean()) Fail("bools." + it.key(), "expected true or false");
                    else a._parameters.push_back({it.key(), false, it->get<bool>()});
                }
        }
        if (triggers) {
            if (!triggers->is_array()) return Fail("triggers", "expected [\"name\", ...]");
            for (std::size_t i = 0; i < triggers->size(); ++i) {
                const json& t = (*triggers)[i];
                std::string field = "triggers[" + std::to_string(i) + "]";
                if (!t.is_string()) Fail(field, "expected a parameter name");
                else if (a.FindParameter(t.get<std::string>()) >= 0) Fail(field, "a parameter has this name already");
                else a._parameters.push_back({t.get<std::string>(), true, false});
            }
        }
    }

    // Fills as many floats as the property uses: four colour channels from 0 to 255, an x and y
    // pair, or the first slot alone. Ranges aren't checked here; Write clamps alpha, fill and
    // colour.
    bool ReadValue(int property, const json& j, const std::string& field, Animator::Value& out) {
        if (property == static_cast<int>(Animator::Property::Color)) {
            std::optional<Color> c = j.is_string() ? Color::Parse(j.get<std::string>()) : std::nullopt;
            if (!c) {
                Fail(field, "expected a colour such as \"#ffcc33\"");
                return false;
            }
            out = {{float(c->r), float(c->g), float(c->b), float(c->a)}};
            return true;
        }
        if (kProperties[property].size == 2) {
            if (j.is_number()) {
                if (property == static_cast<int>(Animator::Property::Position)) {
                    Fail(field, "expected [x, y]");
                    return false;
                }
                // One number scales both axes, so 0.92 becomes x 0.92 and y 0.92. A position has
                // no such short form and was refused above.
                out = {{j.get<float>(), j.get<float>(), 0, 0}};
                return true;
            }
            if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) {
                Fail(field, "expected [x, y]");
                return false;
            }
            out = {{j[0].get<float>(), j[1].get<float>(), 0, 0}};
            return true;
        }
        return Number(j, field, out.v[0]);
    }

    // The track joins the state only on the last line, so each early return drops it whole. A
    // stray field, such as fps on an alpha track, is reported without dropping the track.
    void ReadTrack(Animator::State& state, const json& j, const std::string& field) {
        if (!j.is_object()) return Fail(field, "expected a track {\"property\": ...}");
        Unknown(j, field, {"property", "target", "from", "to", "keys", "curve", "frames", "fps"});
        Animator::Track track;
        auto p = j.find("property");
        if (p == j.end() || !p->is_string()) return Fail(field + ".property", "expected a property name");
        int property = -1;
        for (int i = 0; i < static_cast<int>(std::size(kProperties)); ++i)
            if (*p == kProperties[i].name) property = i;
        if (property < 0)
            return Fail(field + ".property", "unknown property " + Quoted(p->get<std::string>()) +
                                                 " (alpha, scale, position, rotation, color, fill or sprite)");
        track.property = static_cast<Animator::Property>(property);
        if (auto t = j.find("target"); t != j.end()) {
            if (!t->is_string() || t->get<std::string>().empty())
                return Fail(field + ".target", "expected a path below the animator's object");
            track.target = t->get<std::string>();
        }
        // A track without a curve of its own, or with an unknown one, leaves this empty, and
        // Sample then uses the state's curve.
        if (auto c = j.find("curve"); c != j.end()) track.curve = CurveNamed(*c, field + ".curve");

        if (track.property == Animator::Property::Sprite) {
            for (const char* k : {"from", "to", "keys"})
                if (j.contains(k)) Fail(field + "." + k, "a sprite track names its frames in \"frames\"");
            auto f = j.find("frames");
            bool ok = f != j.end() && f->is_array() && !f->empty();
            for (std::size_t i = 0; ok && i < f->size(); ++i) ok = (*f)[i].is_string();
            if (!ok) return Fail(field + ".frames", "expected [\"sprite name\", ...]");
            for (auto& name : *f) track.frames.push_back(name.get<std::string>());
            if (auto fps = j.find("fps"); fps != j.end()) {
                // The rate must be above 0 because Write takes a positive fps as the sign to step
                // frames by time instead of spreading them over the duration.
                if (!Number(*fps, field + ".fps", track.fps)) return;
                if (track.fps <= 0) return Fail(field + ".fps", "expected frames per second above 0");
            }
        } else {
            for (const char* k : {"frames", "fps"})
                if (j.contains(k)) Fail(field + "." + k, "only sprite tracks have frames");
            auto keys = j.find("keys");
            if (keys != j.end()) {
                // Sample uses the keys whenever there are some, so from and to beside them would
                // have no clear meaning.
                if (j.contains("from") || j.contains("to"))
                    return Fail(field + ".keys", "a track has either keys or from and to");
                std::vector<std::pair<float, const json*>> list;
                if (!KeyList(*keys, field + ".keys", list)) return;
                for (std::size_t i = 0; i < list.size(); ++i) {
                    Animator::Value v;
                    if (!ReadValue(property, *list[i].second, field + ".keys[" + std::to_string(i) + "]", v)) return;
                    track.keys.emplace_back(list[i].first, v);
                }
            } else {
                auto to = j.find("to");
                if (to == j.end()) return Fail(field + ".to", "expected the value the track ends at (or \"keys\")");
                if (!ReadValue(property, *to, field + ".to", track.to)) return;
                // The start is optional. Without it the track sets out from the value its target
                // had when the state began.
                if (auto from = j.find("from"); from != j.end()) {
                    Animator::Value v;
                    if (!ReadValue(property, *from, field + ".from", v)) return;
                    track.from = v;
                }
            }
        }
        // The target and its components exist only once the whole template is built.
        reader.RefAt(field + (track.target.empty() ? ".property" : ".target"), "",
                     [target = track.target, property](GameObject* self, std::string& why) {
                         // The lambda holds its own copy of the target path, since the track is
                         // moved into the state below and this check runs later.
                         GameObject* o = target.empty() ? self : self->FindChild(target);
                         if (!o) {
                             why = "no object " + Quoted(target) + " below " + Quoted(self->Name());
                             return false;
                         }
                         if (HasNeeded(o, static_cast<Animator::Property>(property))) return true;
                         why = std::string(kProperties[property].name) + " needs " + kProperties[property].needs +
                               " on " + Quoted(o->Name());
                         return false;
                     });
        state.tracks.push_back(std::move(track));
    }

    void ReadStates(const json* j) {
        if (!j) return;
        if (!j->is_object()) return Fail("states", "expected {\"name\": {\"duration\": ..., \"tracks\": [...]}}");
        for (auto it = j->begin(); it != j->end(); ++it) {
            std::string field = "states." + it.key();
            Animator::State state;
            state.name = it.key();
            if (!it->is_object()) {
                Fail(field, "expected a state {\"duration\": ..., \"tracks\": [...]}");
                continue;
            }
            const json& s = *it;
            Unknown(s, field, {"duration", "curve", "loop", "next", "tracks"});
            if (auto d = s.find("duration"); d != s.end() && Number(*d, field + ".duration", state.duration) &&
                                             (state.duration < 0 || !std::isfinite(state.duration)))
                Fail(field + ".duration", "expected seconds, 0 or more");
            if (auto c = s.find("curve"); c != s.end())
                if (auto curve = CurveNamed(*c, field + ".curve")) state.curve = *curve;
            if (auto l = s.find("loop"); l != s.end()) {
                if (!l->is_boolean()) Fail(field + ".loop", "expected true or false");
                else state.loop = l->get<bool>();
            }
            // Advance wraps a looping state's time with fmod, and a duration of 0 would turn the
            // time into NaN.
            if (state.loop && state.duration <= 0) Fail(field + ".duration", "a looping state needs a duration");
            // _states.size() is the index this state gets at the push below. The name is looked up
            // after the loop because JSON objects are walked in key order: a state "close" that
            // leads to "open" is read before "open" exists.
            if (auto n = s.find("next"); n != s.end()) {
                if (!n->is_string()) Fail(field + ".next", "expected a state name");
                else pendingNext.push_back({a._states.size(), field + ".next", n->get<std::string>()});
            }
            if (auto t = s.find("tracks"); t != s.end()) {
                if (!t->is_array()) Fail(field + ".tracks", "expected an array of tracks");
                else
                    for (std::size_t i = 0; i < t->size(); ++i)
                        ReadTrack(state, (*t)[i], field + ".tracks[" + std::to_string(i) + "]");
            }
            // The state is added even when some of its fields were refused, so that next,
            // transitions and initial can still find its name and don't report it as unknown.
            a._states.push_back(std::move(state));
        }
        for (auto& n : pendingNext) {
            int target = a.FindState(n.name);
            if (target < 0) Fail(n.field, "unknown state " + Quoted(n.name));
            else a._states[n.state].next = target;
        }
    }

    // Answers an index, -1 for "any" where that is allowed, or -2 for a fault already reported.
    // Keeping -1 and -2 apart matters, because a transition with from -1 is valid and matches
    // every state.
    int StateField(const json& j, const std::string& field, bool allowAny) {
        if (!j.is_string()) {
            Fail(field, "expected a state name");
            return -2;
        }
        auto name = j.get<std::string>();
        if (allowAny && name == "any") return -1;
        int s = a.FindState(name);
        if (s < 0) Fail(field, "unknown state " + Quoted(name));
        return s < 0 ? -2 : s;
    }

    void ReadTransitions(const json* j) {
        if (!j) return;
        if (!j->is_array()) return Fail("transitions", "expected an array of transitions");
        for (std::size_t i = 0; i < j->size(); ++i) {
            const json& t = (*j)[i];
            std::string field = "transitions[" + std::to_string(i) + "]";
            if (!t.is_object()) {
                Fail(field, "expected {\"from\": ..., \"to\": ...}");
                continue;
            }
            Unknown(t, field, {"from", "to", "when", "trigger", "atEnd"});
            Animator::Transition tr;
            // A transition without "from" applies in any state, just as if it said "any". A
            // missing "to" has no such default.
            tr.from = t.contains("from") ? StateField(t["from"], field + ".from", true) : -1;
            tr.to = t.contains("to") ? StateField(t["to"], field + ".to", false) : -2;
            if (!t.contains("to")) Fail(field + ".to", "expected the state the transition leads to");
            bool ok = tr.from != -2 && tr.to != -2;
            if (auto w = t.find("when"); w != t.end()) {
                if (!w->is_object()) {
                    Fail(field + ".when", "expected {\"parameter\": true, ...}");
                    ok = false;
                } else {
                    for (auto c = w->begin(); c != w->end(); ++c) {
                        int p = a.FindParameter(c.key());
                        // Triggers are refused under "when" because TakeTransition only compares
                        // these values and never resets them; a trigger named in "trigger" is
                        // reset once used.
                        if (p < 0 || a._parameters[p].trigger) {
                            Fail(field + ".when." + c.key(), "unknown boolean parameter " + Quoted(c.key()));
                            ok = false;
                        } else if (!c->is_boolean()) {
                            Fail(field + ".when." + c.key(), "expected true or false");
                            ok = false;
                        } else {
                            tr.when.emplace_back(p, c->get<bool>());
                        }
                    }
                }
            }
            if (auto g = t.find("trigger"); g != t.end()) {
                tr.trigger = g->is_string() ? a.FindParameter(g->get<std::string>()) : -1;
                // The test for a negative index must come first, as it guards the lookup in
                // _parameters beside it.
                if (tr.trigger < 0 || !a._parameters[tr.trigger].trigger) {
                    Fail(field + ".trigger", "unknown trigger" + (g->is_string() ? " " + Quoted(g->get<std::string>()) : ""));
                    ok = false;
                }
            }
            if (auto e = t.find("atEnd"); e != t.end()) {
                if (!e->is_boolean()) {
                    Fail(field + ".atEnd", "expected true or false");
                    ok = false;
                } else {
                    tr.atEnd = e->get<bool>();
                }
            }
            // Without a condition such a transition would hold on every Advance and cut its state
            // off at once. One at the end of a state needs none, since the end itself is the
            // condition. An empty "when" counts as no condition.
            if (ok && !tr.atEnd && tr.when.empty() && tr.trigger < 0) {
                Fail(field, "a transition taken at once needs a condition (\"when\" or \"trigger\")");
                ok = false;
            }
            // With a negative from, the transition would match the end of whichever state is
            // playing.
            if (ok && tr.atEnd && tr.from < 0) {
                Fail(field + ".from", "a transition at a state's end names that state");
                ok = false;
            }
            if (ok) a._transitions.push_back(tr);
        }
    }
};

void Animator::ReadFields(FieldReader& reader) {
    AnimatorReader r{*this, reader, {}, {}};
    // The template's curves come first because states and tracks copy them by name while they are
    // read.
    r.ReadCurves(reader.Raw("curves"));
    r.ReadParameters(reader.Raw("bools"), reader.Raw("triggers"));
    std::string preset;
    reader.Field("preset", preset);
    const json* authored = reader.Raw("states");
    json merged;
    if (preset == "panel") {
        // Authored states of the same name win over the preset's.
        merged = json::parse(kPanelPreset);
        // A state is replaced whole, not field by field: an authored "fadein" that gives only a
        // duration loses the preset's tracks.
        if (authored && authored->is_object())
            for (auto it = authored->begin(); it != authored->end(); ++it) merged[it.key()] = *it;
        // A "states" value that isn't an object is passed on as it stands, so that ReadStates
        // reports it instead of the preset hiding it.
        if (!authored || authored->is_object()) authored = &merged;
    } else if (!preset.empty()) {
        reader.Fail("preset", "unknown preset " + Quoted(preset) + " (panel)");
    }
    r.ReadStates(authored);
    r.ReadTransitions(reader.Raw("transitions"));
    // Checked after the states are read, since the name is looked up among them. Left empty, no
    // state starts by itself in Awake.
    reader.Field("initial", _initial);
    if (!_initial.empty() && FindState(_initial) < 0) reader.Fail("initial", "unknown state " + Quoted(_initial));
}

// Answers the index or -1. States are kept in a vector that doesn't change during play, so
// transitions and next can hold these indices.
int Animator::FindState(std::string_view name) const {
    for (std::size_t i = 0; i < _states.size(); ++i)
        if (_states[i].name == name) return static_cast<int>(i);
    return -1;
}

int Animator::FindParameter(std::string_view name) const {
    for (std::size_t i = 0; i < _parameters.size(); ++i)
        if (_parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

bool Animator::HasState(std::string_view state) const { return FindState(state) >= 0; }

std::vector<std::string> Animator::StateNames() const {
    std::vector<std::string> out;
    for (auto& s : _states) out.push_back(s.name);
    return out;
}

const std::string& Animator::CurrentState() const {
    // The static empty string gives the returned reference something lasting to refer to when no
    // state has begun.
    static const std::string none;
    return _state < 0 ? none : _states[_state].name;
}

bool Animator::IsPlaying() const { return _state >= 0 && (_running || _states[_state].loop); }

void Animator::LogOnce(std::string_view what, std::string_view name) {
    std::string key = std::string(what) + ":" + std::string(name);
    // The key joins kind and name, such as "state:open", so a wrong name used every frame is
    // logged a single time while a trigger of the same name still gets its own line.
    if (!_logged.insert(key).second) return;
    std::string where = Object() ? Object()->Path() : std::string("an animator");
    Console::Write(LogType::Warning, where + ": no animation " + std::string(what) + " " + Quoted(name));
}

// An unknown name leaves the current state playing. A known one starts from time 0, even if it is
// the state already playing.
void Animator::Play(std::string_view state) {
    int s = FindState(state);
    if (s < 0) return LogOnce("state", state);
    Begin(s);
}

void Animator::SetBool(std::string_view parameter, bool value) {
    int p = FindParameter(parameter);
    if (p < 0 || _parameters[p].trigger) return LogOnce("boolean", parameter);
    _parameters[p].value = value;
}

// Answers false for an unknown name or a trigger, without the warning that SetBool gives.
bool Animator::GetBool(std::string_view parameter) const {
    int p = FindParameter(parameter);
    return p >= 0 && !_parameters[p].trigger && _parameters[p].value;
}

// The trigger stays set until a transition uses it. If none can use it in the current state, it is
// still waiting when a later state offers one.
void Animator::SetTrigger(std::string_view parameter) {
    int p = FindParameter(parameter);
    if (p < 0 || !_parameters[p].trigger) return LogOnce("trigger", parameter);
    _parameters[p].value = true;
}

// Ids come from a counter that only goes up, so removing a listener twice can't take away one
// added later.
int Animator::AddStateEndListener(StateEndHandler handler) {
    _listeners.emplace_back(_nextListener, std::move(handler));
    return _nextListener++;
}

void Animator::RemoveStateEndListener(int id) {
    _listeners.erase(std::remove_if(_listeners.begin(), _listeners.end(), [id](auto& l) { return l.first == id; }),
                     _listeners.end());
}

void Animator::Awake() {
    // A state played before Awake is kept; the initial one starts only when nothing has begun.
    if (_state < 0 && !_initial.empty()) Play(_initial);
}

void Animator::Update() { Advance(Time::DeltaTime()); }

// Needs a current state, as it indexes _states whenever motion isn't reduced. Under reduced motion
// even a state of 0 seconds lasts 0.1.
float Animator::Duration() const { return _reduced ? kReducedSeconds : _states[_state].duration; }

// Starts or restarts a state. The reduced motion setting is read once here, so changing it in
// mid-state takes effect at the next Begin and doesn't switch the timing of a running one.
void Animator::Begin(int state) {
    _state = state;
    _time = 0;
    _running = true;
    _reduced = UiSettings::ReduceMotion();
    ++_serial;
    State& s = _states[state];
    _startValues.assign(s.tracks.size(), Value{});
    // All the start values are read before Apply writes anything, so two tracks on one target
    // don't see each other's first pose. Tracks that can't be read, sprites among them, keep a
    // default Value.
    for (std::size_t i = 0; i < s.tracks.size(); ++i)
        if (auto v = Read(s.tracks[i])) _startValues[i] = *v;
    // The pose at time 0 is written at once, so the target doesn't show its old look until the
    // next Update.
    Apply();
}

// Takes the first matching transition in authored order and begins its target. Called with false
// it looks at those taken at once, with true at those for the end of a state.
bool Animator::TakeTransition(bool atEnd) {
    for (const Transition& t : _transitions) {
        if (t.atEnd != atEnd || (t.from >= 0 && t.from != _state)) continue;
        bool holds = t.trigger < 0 || _parameters[t.trigger].value;
        for (auto& [p, v] : t.when) holds = holds && _parameters[p].value == v;
        if (!holds) continue;
        // Conditions that stay true would restart the state every frame; only a trigger replays it.
        if (!atEnd && t.to == _state && t.trigger < 0) continue;
        // The trigger is used up only by the transition that is taken. If a "when" condition held
        // it back above, it stays set for a later frame.
        if (t.trigger >= 0) _parameters[t.trigger].value = false;
        Begin(t.to);
        return true;
    }
    return false;
}

void Animator::Advance(float deltaTime) {
    if (_state < 0) return;
    // Tried before the _running test, so a state that has ended and rests in its last pose can
    // still be left. A state begun here also gets this frame's delta below.
    TakeTransition(false);
    if (!_running) return;
    const State& s = _states[_state];
    float duration = Duration();
    _time += deltaTime;
    if (s.loop) {
        // Keeps the remainder: with a duration of 0.5, a time of 0.45 plus 0.1 gives 0.05. Under
        // reduced motion the time stops at the end of the fade instead, or the fade would start
        // over again and again. A looping state returns here and so never reaches the listeners,
        // the end transitions or next.
        if (!_reduced) _time = std::fmod(_time, duration);
        else _time = std::min(_time, duration);
        Apply();
        return;
    }
    if (_time < duration) {
        Apply();
        return;
    }
    // The time is cut to the duration so that the last pose is exact: 0.17 plus 0.02 in a state of
    // 0.18 gives 0.18. The 0.01 left over isn't passed on to the following state.
    _time = duration;
    Apply();
    // Cleared before the listeners run, so IsPlaying is already false for them and a state that
    // one of them plays isn't marked as ended afterwards.
    _running = false;
    // Begin raises _serial each time, so the comparison notices a listener that played the same
    // state again, which comparing _state would miss.
    int serial = _serial;
    std::string name = s.name;
    // A copy is walked because a handler may add or remove listeners. One removed during this
    // round is therefore still called, and one added waits for the next end.
    auto listeners = _listeners;
    for (auto& [id, handler] : listeners) {
        if (handler) handler(name);
        if (_serial != serial) return;  // a listener played another state
    }
    // Transitions come before next, so next is the way on when none of them holds. With neither,
    // the state stays current in its last pose.
    if (TakeTransition(true)) return;
    if (_states[_state].next >= 0) Begin(_states[_state].next);
}

GameObject* Animator::TargetOf(const Track& track) const {
    // Looked up each time: objects below may come and go while the animator lives.
    if (!Object()) return nullptr;
    return track.target.empty() ? Object() : Object()->FindChild(track.target);
}

// Reads the value a track sets out from, in the same layout that ReadValue and Write use. It gives
// nothing when the target or its component is missing, and for sprites, which aren't blended.
std::optional<Animator::Value> Animator::Read(const Track& track) const {
    GameObject* o = TargetOf(track);
    if (!o) return std::nullopt;
    switch (track.property) {
    case Property::Alpha:
        if (auto* g = o->GetComponent<CanvasGroup>()) return Value{{g->alpha, 0, 0, 0}};
        break;
    case Property::Scale: return Value{{o->localScale.x, o->localScale.y, 0, 0}};
    case Property::Position: return Value{{o->localPosition.x, o->localPosition.y, 0, 0}};
    case Property::Rotation: return Value{{o->localRotation, 0, 0, 0}};
    case Property::Color: {
        Color c;
        // Image is asked before Text, in the same order as in Write; on an object with both,
        // another order would start the fade from the wrong colour.
        if (auto* i = o->GetComponent<Image>()) c = i->color;
        else if (auto* t = o->GetComponent<Text>()) c = t->style.color;
        else break;
        return Value{{float(c.r), float(c.g), float(c.b), float(c.a)}};
    }
    case Property::Fill:
        if (auto* i = o->GetComponent<Image>()) return Value{{i->fillAmount, 0, 0, 0}};
        break;
    case Property::Sprite: break;
    }
    return std::nullopt;
}

// Works out a track's value at the given time; index finds its start value in _startValues. The
// curve turns the share of time into progress, which is then placed between keys or between from
// and to. A duration of 0 counts as fully run.
Animator::Value Animator::Sample(const Track& track, std::size_t index, float seconds) const {
    const State& s = _states[_state];
    float duration = s.duration;
    float t = duration > 0 ? seconds / duration : 1;
    const Curve& curve = track.curve ? *track.curve : s.curve;
    auto at = [&](float p) {
        Value out;
        int n = std::max(kProperties[static_cast<int>(track.property)].size, 1);
        if (!track.keys.empty()) {
            const auto& keys = track.keys;
            // Progress outside the keys holds the nearest end value, which also settles a track
            // with a single key before the search below.
            if (p <= keys.front().first) return keys.front().second;
            if (p >= keys.back().first) return keys.back().second;
            // Finds the first key at or after p; the check on the last key above keeps this inside
            // the list. With keys 0, 0.5 and 1 holding 0, 10 and 0, p 0.75 lies halfway between
            // the last two and gives 5.
            std::size_t i = 1;
            while (keys[i].first < p) ++i;
            float span = keys[i].first - keys[i - 1].first;
            float k = span > 0 ? (p - keys[i - 1].first) / span : 1;
            for (int c = 0; c < n; ++c)
                out.v[c] = keys[i - 1].second.v[c] + (keys[i].second.v[c] - keys[i - 1].second.v[c]) * k;
            return out;
        }
        // Lacking an authored start, a fade out that begins while alpha is 0.6 runs from 0.6 to 0
        // with no jump to 1. At p 0.5 it stands at 0.3.
        const Value& from = track.from ? *track.from : _startValues[index];
        for (int c = 0; c < n; ++c) out.v[c] = from.v[c] + (track.to.v[c] - from.v[c]) * p;
        return out;
    };
    if (!_reduced) return at(curve.Evaluate(t));
    // Reduced motion: the pose the state rests in (its end, or the start of a loop) comes in by a short
    // linear fade of alpha, colour and fill from their authored start or where they stood; everything
    // that moves is there at once.
    Value pose = at(curve.Evaluate(s.loop ? 0.0f : 1.0f));
    if (!kProperties[static_cast<int>(track.property)].fades) return pose;
    Value start = track.from ? *track.from : _startValues[index];
    // Counts against the short fade, not the state's duration: 0.05 seconds in gives 0.5, so alpha
    // on its way from 1 to 0 is at 0.5.
    float k = std::min(seconds / kReducedSeconds, 1.0f);
    Value out;
    for (int c = 0; c < 4; ++c) out.v[c] = start.v[c] + (pose.v[c] - start.v[c]) * k;
    return out;
}

// Puts a value on the target and does nothing if the target or its component is gone. Scale,
// position and rotation are written unclamped, so a curve that runs past 1 overshoots: 0.92 to 1
// at progress 1.2 gives 1.016.
void Animator::Write(Track& track, const Value& value, float seconds) {
    GameObject* o = TargetOf(track);
    if (!o) return;
    switch (track.property) {
    case Property::Alpha:
        if (auto* g = o->GetComponent<CanvasGroup>()) g->alpha = std::clamp(value.v[0], 0.0f, 1.0f);
        break;
    case Property::Scale: o->localScale = {value.v[0], value.v[1]}; break;
    case Property::Position: o->localPosition = {value.v[0], value.v[1]}; break;
    case Property::Rotation: o->localRotation = value.v[0]; break;
    case Property::Color: {
        // Clamped before the cast because a keyed curve may leave 0 to 1 and the result must fit a
        // byte. From 0 to 255 at progress 1.2 gives 306, which is written as 255; 127.5 rounds to
        // 128.
        auto channel = [&](int c) { return static_cast<std::uint8_t>(std::lround(std::clamp(value.v[c], 0.0f, 255.0f))); };
        Color c{channel(0), channel(1), channel(2), channel(3)};
        if (auto* i = o->GetComponent<Image>()) i->color = c;
        else if (auto* t = o->GetComponent<Text>()) t->style.color = c;
        break;
    }
    case Property::Fill:
        if (auto* i = o->GetComponent<Image>()) i->fillAmount = std::clamp(value.v[0], 0.0f, 1.0f);
        break;
    case Property::Sprite: {
        auto* image = o->GetComponent<Image>();
        if (!image) break;
        const State& s = _states[_state];
        int n = static_cast<int>(track.frames.size());
        int frame;
        // Reduced motion shows one still frame: the first of a loop, otherwise the last.
        if (_reduced) frame = s.loop ? 0 : n - 1;
        else if (track.fps > 0) frame = static_cast<int>(std::floor(seconds * track.fps + 1e-4f));
        else frame = static_cast<int>(std::floor((s.duration > 0 ? seconds / s.duration : 1) * n));
        // At the very end the share is 1 and the index would be n, one past the last frame, so it
        // is held at n - 1. A loop wraps instead: 4 frames at 10 per second in a state of 0.6
        // seconds show 0, 1, 2, 3, 0, 1 and then start over.
        frame = s.loop ? frame % n : std::min(frame, n - 1);
        // The textures are fetched at the first write and kept in the track in the order of its
        // frames, so later writes only index them.
        if (track.textures.empty()) {
            for (auto& name : track.frames) track.textures.push_back(Sprites::Get(name));
        }
        image->sprite = track.textures[frame];
        break;
    }
    }
}

// Writes the tracks in authored order, so the later of two on the same target and property wins.
// Sprite tracks skip Sample and take their frame from the time alone, untouched by curves.
void Animator::Apply() {
    State& s = _states[_state];
    for (std::size_t i = 0; i < s.tracks.size(); ++i) {
        Track& track = s.tracks[i];
        Write(track, track.property == Property::Sprite ? Value{} : Sample(track, i, _time), _time);
    }
}

}  // namespace eng
