// The base of everything attached to a game object: the engine's per-object hooks (creation, start,
// per frame, drawing, destruction) and the authored fields read from scene and template data.
#pragma once

#include <string>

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

protected:
    // Runs once, when the object is first active in its hierarchy (at creation for active objects).
    virtual void Awake() {}
    // Runs once, before the first Update of the component.
    virtual void Start() {}
    virtual void Update() {}
    virtual void Draw(Canvas&) {}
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
