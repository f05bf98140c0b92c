// Authored calls from a control to named messages of components:
// "onClick": [{"target": {"ref": "Path/To/Object"}, "message": "OpenUI", "argument": "setting"}, ...].
// A missing target is the control's own object; a missing argument is "" (a number is given as its
// text). Each binding is checked when the scene or template is built: its target must have a component
// that accepts the message. A target is kept as a route through the tree, not a pointer, so a binding
// whose target was destroyed since does nothing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Component;
class FieldReader;
class GameObject;

class MessageBindings final {
public:
    // Reads the list in `field` for the component `owner`.
    void Read(FieldReader& reader, std::string_view field, const Component& owner);
    // Delivers every binding in order; `fallbackArgument` stands for bindings authored without one.
    void Send(GameObject* from, std::string_view fallbackArgument = {}) const;
    bool Empty() const { return _bindings.empty(); }
    // Whether some binding sends `message` with `argument` (bindings without one match any argument).
    bool Sends(std::string_view message, std::string_view argument) const;

private:
    struct Binding {
        int up = 0;           // levels from the control's object to the common ancestor; -1: from the scene root
        std::string down;     // path from that ancestor to the target ("" for the ancestor itself)
        std::string message;
        std::string argument;
        bool hasArgument = false;
    };
    std::vector<Binding> _bindings;
};

// Delivers `message` to every component of `target` that accepts it; false when none does.
bool DeliverMessage(GameObject& target, std::string_view message, std::string_view argument);

}  // namespace eng
