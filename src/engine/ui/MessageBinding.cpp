/*
 * Reads lists of authored messages and, when asked, sends them to the components of other objects.
 * Reading checks the shape of each entry, then hands the reader a callback that tests the found
 * target and turns it into a route: a number of levels up from the owner and a path of names down.
 * Sending walks that route again from the object it is given, so it depends on the tree as it
 * stands at that moment. Both ends ask components the same question, AcceptsMessage, before a
 * message goes anywhere.
 */
#include "engine/ui/MessageBinding.h"

#include <vector>

#include "engine/scene/FieldReader.h"
#include "engine/scene/GameObject.h"

namespace eng {
namespace {

// Parents above the object: 0 for a root. The pointer must not be null.
int Depth(const GameObject* o) {
    int d = 0;
    for (; o->Parent(); o = o->Parent()) ++d;
    return d;
}

}  // namespace

// Every component is asked before the first one handles the message, so what a handler changes
// cannot alter who was chosen, and a handler that adds components does not disturb the loop over
// them.
bool DeliverMessage(GameObject& target, std::string_view message, std::string_view argument) {
    std::vector<Component*> takers;
    for (auto& c : target.Components())
        if (c->AcceptsMessage(message)) takers.push_back(c.get());
    for (Component* c : takers) c->HandleMessage(message, argument);
    return !takers.empty();
}

// An absent or null field keeps the bindings already held; a list replaces them.
void MessageBindings::Read(FieldReader& reader, std::string_view field, const Component& owner) {
    const nlohmann::json* list = reader.Raw(field);
    if (!list || list->is_null()) return;
    if (!list->is_array()) return reader.Fail(field, "expected a list of {\"target\", \"message\", \"argument\"}");
    _bindings.clear();
    // Sized once up front: the callbacks below find their binding by index, so entry i must stay
    // at position i even when an earlier entry is refused. An entry refused before its message is
    // read keeps an empty message, which Send skips.
    _bindings.resize(list->size());
    for (std::size_t i = 0; i < list->size(); ++i) {
        const auto& entry = (*list)[i];
        std::string name = std::string(field) + "[" + std::to_string(i) + "]";
        if (!entry.is_object()) {
            reader.Fail(name, "expected {\"target\", \"message\", \"argument\"}");
            continue;
        }
        for (auto it = entry.begin(); it != entry.end(); ++it)
            if (it.key() != "target" && it.key() != "message" && it.key() != "argument")
                reader.Fail(name, "unknown key " + it.key());
        Binding& b = _bindings[i];
        auto message = entry.find("message");
        if (message == entry.end() || !message->is_string() || message->get_ref<const std::string&>().empty()) {
            reader.Fail(name, "expected a message name in \"message\"");
            continue;
        }
        b.message = message->get<std::string>();
        if (auto arg = entry.find("argument"); arg != entry.end()) {
            // Set apart from the text so that an authored "" still differs from no argument. The
            // integer 5 becomes "5" and true becomes "true"; a fraction such as 1.5 is refused.
            b.hasArgument = true;
            if (arg->is_string()) b.argument = arg->get<std::string>();
            else if (arg->is_number_integer()) b.argument = std::to_string(arg->get<long long>());
            else if (arg->is_boolean()) b.argument = arg->get<bool>() ? "true" : "false";
            else reader.Fail(name, "expected the argument as a string or an integer");
        }
        std::string path;
        if (auto target = entry.find("target"); target != entry.end()) {
            if (!target->is_object() || target->size() != 1 || !target->contains("ref") || !(*target)["ref"].is_string() ||
                (*target)["ref"].get_ref<const std::string&>().empty()) {
                reader.Fail(name, "expected the target as {\"ref\": \"Path/To/Object\"}");
                continue;
            }
            path = (*target)["ref"].get<std::string>();
        }
        // The callback holds this object and the owner by address, so neither may move or go away
        // before it has run.
        reader.RefAt(name, path, [this, i, &owner](GameObject* target, std::string& why) {
            Binding& bound = _bindings[i];
            bool accepts = false;
            for (auto& c : target->Components()) accepts = accepts || c->AcceptsMessage(bound.message);
            if (!accepts) {
                why = "no component accepts '" + bound.message + "'";
                return false;
            }
            const GameObject* from = owner.Object();
            const GameObject* common = from;
            int fromDepth = Depth(from), targetDepth = Depth(target);
            const GameObject* t = target;
            // Brings the target's side up to the owner's depth, and the next loop does the
            // reverse; from equal depths both sides climb together until they meet. From
            // Root/Panel/Button to Root/Panel/Popup/Title, t rises to Popup, then both step to
            // Panel: up is 1 and down is "Popup/Title".
            for (int d = targetDepth; d > fromDepth; --d) t = t->Parent();
            bound.up = 0;
            for (int d = fromDepth; d > targetDepth; --d, ++bound.up) common = common->Parent();
            while (common != t) {
                common = common->Parent();
                t = t->Parent();
                ++bound.up;
            }
            // Under different roots of a scene: the target is found by its path from the scene root.
            if (!common) bound.up = -1;
            bound.down.clear();
            // Built from the target upwards, each name put in front. With no common ancestor the
            // loop runs past the root, so the path begins with the root's own name.
            for (const GameObject* o = target; o != common; o = o->Parent())
                bound.down = o->Name() + (bound.down.empty() ? "" : "/" + bound.down);
            return true;
        });
    }
}

bool MessageBindings::Sends(std::string_view message, std::string_view argument) const {
    for (const Binding& b : _bindings)
        if (b.message == message && (!b.hasArgument || b.argument == argument)) return true;
    return false;
}

void MessageBindings::Send(GameObject* from, std::string_view fallbackArgument) const {
    for (const Binding& b : _bindings) {
        if (b.message.empty() || !from) continue;
        GameObject* target = nullptr;
        if (b.up < 0) {
            target = GameObject::Find(b.down);
        } else {
            GameObject* common = from;
            for (int i = 0; i < b.up && common; ++i) common = common->Parent();
            // The object may sit higher in the tree now than when the route was made; a climb that
            // runs out of parents drops this binding and goes on to the next.
            if (!common) continue;
            target = b.down.empty() ? common : common->FindChild(b.down);
        }
        if (!target || target->IsDestroyed()) continue;
        DeliverMessage(*target, b.message, b.hasArgument ? std::string_view(b.argument) : fallbackArgument);
    }
}

}  // namespace eng
