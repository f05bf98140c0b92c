// The base of everything attached to a game object: the engine's per-object hooks (creation, start,
// per frame, drawing, destruction) and the authored fields read from scene and template data.
#pragma once

#include <string>
#include <string_view>

namespace eng {

class Canvas;
class FieldReader;
class GameObject;

class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    GameObject* Object() const { return _object; }
    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled) { _enabled = enabled; }
    // Enabled, awake and on an object that is active in its hierarchy.
    bool IsActiveAndEnabled() const;
    // The registered type name, as scene data spells it.
    std::string TypeName() const;

    // Reads the authored fields of this component from scene or template data.
    virtual void ReadFields(FieldReader& reader);

    // Named messages that authored bindings (a button's "onClick", a toggle's "onValueChanged") send to
    // the components of an object: every component that accepts the name handles it.
    virtual bool AcceptsMessage(std::string_view message) const;
    virtual void HandleMessage(std::string_view message, std::string_view argument);

    // Where the object stands among its siblings when drawn: lower first, ties in tree order. The
    // object's order is the first non-zero answer of its components.
    virtual int DrawOrder() const { return 0; }

protected:
    // Runs once, when the object is first active in its hierarchy (at creation for active objects).
    virtual void Awake() {}
    // Runs once, before the first Update of the component.
    virtual void Start() {}
    virtual void Update() {}
    virtual void Draw(Canvas&) {}
    // Around the drawing of the object's whole subtree (its own components' Draw included): a fade, a
    // clip or a tint pushed in the first is popped in the second.
    virtual void BeginDrawTree(Canvas&) {}
    virtual void EndDrawTree(Canvas&) {}
    // Runs when the object is destroyed, only for components that were awake.
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class SceneManager;
    friend class Engine;
    GameObject* _object = nullptr;
    bool _enabled = true;
    bool _awake = false;
    bool _started = false;
};

}  // namespace eng
