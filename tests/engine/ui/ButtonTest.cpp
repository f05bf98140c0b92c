// Buttons: listeners and authored bindings, the checks of those bindings when they are built, and the
// interactable rules.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

namespace {

using eng::InputEvent;

// A component that accepts "Ping" and remembers what it was sent.
struct Receiver final : eng::Component {
    // Shared by all Receiver instances, so one list shows the order of delivery across objects. It
    // outlives a test's scene, which is why SetUp empties it.
    static inline std::vector<std::string> got;
    // Bindings are checked against this answer when a button is built: "Ping" passes, while "Pong"
    // in the fault cases is refused.
    bool AcceptsMessage(std::string_view m) const override { return m == "Ping"; }
    void HandleMessage(std::string_view m, std::string_view a) override {
        // An entry reads like "Target:Ping(setting)". Putting the object's name first lets a test
        // tell which of several receivers heard the message.
        got.push_back(Object()->Name() + ":" + std::string(m) + "(" + std::string(a) + ")");
    }
};

struct Buttons : cqtest::UiFixture {
    void SetUp() override {
        UiFixture::SetUp();
        // The JSON names this type, so it has to be registered before a test calls Build.
        eng::ComponentRegistry::Register<Receiver>("Receiver");
        Receiver::got.clear();
    }
};

TEST_F(Buttons, ClickRunsListenersThenBindingsInOrder) {
    // Three forms of binding: a target elsewhere in the tree, no target, which sends to the
    // button's own object B, and a numeric argument, which arrives as the text "7".
    eng::GameObject* root = Build(R"({"name": "Root", "components": [{"type": "Receiver"}], "children": [
      {"name": "Box", "children": [{"name": "Target", "components": [{"type": "Receiver"}]}]},
      {"name": "B", "components": [{"type": "RectTransform"}, {"type": "Receiver"}, {"type": "Button", "onClick": [
        {"target": {"ref": "Root/Box/Target"}, "message": "Ping", "argument": "setting"},
        {"message": "Ping"},
        {"target": {"ref": "Root"}, "message": "Ping", "argument": 7}]}]}]})");
    auto* b = root->FindChild("B")->GetComponent<eng::Button>();
    b->AddListener([] { Receiver::got.push_back("listener"); });
    // The id from AddListener is what RemoveListener takes. "removed" must not show up in the
    // list, while the listener added before it still runs.
    int removed = b->AddListener([] { Receiver::got.push_back("removed"); });
    b->RemoveListener(removed);
    b->Click();
    EXPECT_EQ(Receiver::got, (std::vector<std::string>{"listener", "Target:Ping(setting)", "B:Ping()", "Root:Ping(7)"}));

    // A target destroyed since is skipped, the others still hear it.
    Receiver::got.clear();
    // Target is a child of Box and goes with it, so the first binding now points at nothing. A
    // frame passes before the second click.
    eng::GameObject::Destroy(root->FindChild("Box"));
    Frame();
    b->Click();
    EXPECT_EQ(Receiver::got, (std::vector<std::string>{"listener", "B:Ping()", "Root:Ping(7)"}));
}

TEST_F(Buttons, BadBindingsAreFaultsNamingTheFieldAndTheObject) {
    struct Case {
        const char* onClick;
        const char* fault;
    };
    // The index in a fault is the binding's place in the list, counted from 0. The second row puts
    // a good binding first, so its fault must say onClick[1].
    const Case cases[] = {
        {R"([{"target": {"ref": "Root/Plain"}, "message": "Ping"}])", "field onClick[0]: Root/Plain: no component accepts 'Ping'"},
        {R"([{"message": "Ping"}, {"message": "Pong"}])", "field onClick[1]: Root/B: no component accepts 'Pong'"},
        {R"([{"target": {"ref": "Root/Nowhere"}, "message": "Ping"}])", "field onClick[0]: no object at Root/Nowhere"},
        {R"([{"target": "Root", "message": "Ping"}])", "field onClick[0]: expected the target as {\"ref\""},
        {R"([{"message": ""}])", "field onClick[0]: expected a message name"},
        {R"([{"message": "Ping", "args": 1}])", "field onClick[0]: unknown key args"},
        {R"({"message": "Ping"})", "field onClick: expected a list"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.onClick);
        auto faults = Faults(std::string(R"({"name": "Root", "children": [{"name": "Plain"},
            {"name": "B", "components": [{"type": "Receiver"}, {"type": "Button", "onClick": )") + c.onClick + "}]}]}");
        // Exactly one fault is wanted: a bad binding brings no follow-on faults, and faults[0] can
        // be read below.
        ASSERT_EQ(faults.size(), 1u);
        EXPECT_NE(faults[0].find("test.json: object Root/B: component Button: "), std::string::npos) << faults[0];
        EXPECT_NE(faults[0].find(c.fault), std::string::npos) << faults[0];
    }
}

TEST_F(Buttons, OnlyInteractableButtonsPressAndClick) {
    struct Case {
        const char* button;
        const char* group;
        bool answers;
    };
    // A group string is spliced in ahead of the RectTransform entry, so a non-empty one carries
    // its own trailing comma. The last row leaves the button itself interactable and lets the
    // parent's group switch it off.
    const Case cases[] = {
        {R"({"type": "Button"})", "", true},
        {R"({"type": "Button", "interactable": false})", "", false},
        {R"({"type": "Button"})", R"({"type": "CanvasGroup", "interactable": false},)", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + c.group);
        eng::GameObject* p = Build(std::string(R"({"name": "P", "components": [)") + c.group +
                                   R"({"type": "RectTransform"}], "children": [{"name": "B", "components": [
            {"type": "RectTransform"}, )" + c.button + "]}]}");
        auto* b = p->FindChild("B")->GetComponent<eng::Button>();
        int clicks = 0;
        b->AddListener([&] { ++clicks; });
        Frame({InputEvent::Down(0, {100, 100})});
        EXPECT_EQ(b->IsPressed(), c.answers);
        Frame({InputEvent::Up(0, {100, 100})});
        b->Click();
        // Down and Up over the button make one click and the direct Click() makes another, so 2.
        // The 0 shows that Click() obeys the interactable rules as well.
        EXPECT_EQ(clicks, c.answers ? 2 : 0);
        // The listener refers to this round's local count, and a leftover button would still lie
        // under the next round's pointer, so the object goes before the next row.
        eng::GameObject::Destroy(p);
        Frame();
    }
}

}  // namespace
