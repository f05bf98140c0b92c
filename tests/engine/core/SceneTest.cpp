/*
 * Drives the scene layer frame by frame and checks which component hooks run, in which order and
 * when. Scene JSON goes into the SceneManager catalog, LoadSceneAsync asks for it, and the next
 * Engine::Step completes the load; templates are parsed and instantiated directly, without a step.
 * Probe's hooks append to g_events, which a test clears before a phase it wants to see alone. The
 * engine, the catalog and the registry are static state, so the fixture prepares them before a
 * test and shuts the engine down after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/ObjectBuilder.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"

namespace {

std::vector<std::string> g_events;

class Probe : public eng::Component {
public:
    int count = 0;
    std::string label;
    Probe* other = nullptr;
    void ReadFields(eng::FieldReader& r) override {
        r.Field("count", count);
        r.Field("label", label);
        // The JSON gives this as a path from the root, such as Managers/Child, and it ends up as a
        // pointer to the Probe on that object. A path that leads nowhere is a parse error.
        r.Ref("other", other);
    }

protected:
    void Awake() override { g_events.push_back("awake " + label); }
    void Start() override { g_events.push_back("start " + label); }
    void Update() override { g_events.push_back("update " + label); }
    void OnDestroy() override { g_events.push_back("destroy " + label); }
};

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The type name must be registered before any data that uses it is parsed, or parsing
        // reports an unknown component type.
        eng::ComponentRegistry::Register<Probe>("Probe");
        g_events.clear();
        eng::SceneManager::ClearCatalog();
    }
    void TearDown() override {
        eng::Engine::Shutdown();
        eng::SceneManager::ClearCatalog();
    }
};

// Component a refers to a child that comes after it in the text, so references must resolve once
// the whole tree is known. Sleeper is inactive, so z stays out of the event list until it is
// activated.
const char* kScene = R"({"objects": [
  {"name": "Managers", "components": [{"type": "Probe", "label": "a", "other": {"ref": "Managers/Child"}}],
   "children": [{"name": "Child", "components": [{"type": "Probe", "label": "b", "count": 3}]},
                {"name": "Sleeper", "active": false, "components": [{"type": "Probe", "label": "z"}]}]}
]})";

TEST_F(SceneTest, LoadsCompleteOnALaterFrameAndWakeInTreeOrder) {
    eng::SceneManager::AddSceneData("main", nlohmann::json::parse(kScene), "main.json");
    auto op = eng::SceneManager::LoadSceneAsync("main");
    EXPECT_FALSE(op->IsDone());
    EXPECT_EQ(eng::SceneManager::GetSceneByName("main"), nullptr);
    eng::Engine::Step(0.1f);
    ASSERT_TRUE(op->IsDone());
    ASSERT_NE(eng::SceneManager::GetSceneByName("main"), nullptr);
    // One step finishes the load and runs a whole frame: every Awake comes before the first Start,
    // and every Start before the first Update. Within a phase the parent goes before its child.
    EXPECT_EQ(g_events, (std::vector<std::string>{"awake a", "awake b", "start a", "start b", "update a", "update b"}));

    auto* a = eng::GameObject::Find("Managers")->GetComponent<Probe>();
    ASSERT_NE(a->other, nullptr);
    EXPECT_EQ(a->other->count, 3);

    g_events.clear();
    eng::GameObject::Find("Managers")->FindChild("Sleeper")->SetActive(true);
    // Awake runs inside SetActive, without a step. Start has not run by this point.
    EXPECT_EQ(g_events, std::vector<std::string>{"awake z"});
}

TEST_F(SceneTest, DestructionWaitsForTheEndOfTheFrame) {
    eng::SceneManager::AddSceneData("main", nlohmann::json::parse(kScene), "main.json");
    eng::SceneManager::LoadSceneAsync("main");
    eng::Engine::Step(0.1f);
    g_events.clear();
    eng::GameObject* child = eng::GameObject::Find("Managers/Child");
    eng::GameObject::Destroy(child);
    // The pointer stays usable after Destroy until the next step ends, and OnDestroy has not run
    // yet.
    EXPECT_EQ(child->Name(), "Child");
    EXPECT_TRUE(g_events.empty());
    eng::Engine::Step(0.1f);
    // b gets no Update in the frame that destroys it, while a is updated before b's OnDestroy
    // runs.
    EXPECT_EQ(g_events, (std::vector<std::string>{"update a", "destroy b"}));
    EXPECT_EQ(eng::GameObject::Find("Managers/Child"), nullptr);

    g_events.clear();
    eng::SceneManager::UnloadSceneAsync("main");
    eng::Engine::Step(0.1f);
    EXPECT_EQ(g_events.front(), "destroy a");
    EXPECT_EQ(eng::SceneManager::GetSceneByName("main"), nullptr);
}

TEST_F(SceneTest, FaultsNameTheFileTheObjectAndTheField) {
    struct Case { const char* data; const char* fault; };
    const Case cases[] = {
        {R"({"name": "Root", "components": [{"type": "Nope"}]})",
         "t.json: object Root: component Nope: field type: unknown component type"},
        {R"({"name": "Root", "children": [{"name": "Kid", "components": [{"type": "Probe", "colour": 1}]}]})",
         "t.json: object Root/Kid: component Probe: field colour: unknown field"},
        {R"({"name": "Root", "components": [{"type": "Probe", "count": "three"}]})",
         "t.json: object Root: component Probe: field count: expected a 32-bit integer, found a string"},
        {R"({"name": "Root", "components": [{"type": "Probe", "other": {"ref": "Root/Missing"}}]})",
         "t.json: object Root: component Probe: field other: no object at Root/Missing"},
        {R"({"name": "Root", "positon": [1, 2]})", "t.json: object Root: field positon: unknown field"},
        {R"({"name": )", "t.json: not valid JSON"},
    };
    // Each input has a single fault and must give a null template and exactly one message, which
    // starts with the file name and goes down to the object path and the field as far as they are
    // known.
    for (const auto& c : cases) {
        std::vector<std::string> errors;
        EXPECT_EQ(eng::Template::Parse(c.data, "t.json", errors), nullptr) << c.data;
        ASSERT_EQ(errors.size(), 1u) << c.data;
        EXPECT_EQ(errors[0], c.fault);
    }
}

TEST_F(SceneTest, TemplatesInstantiateUnderAParent) {
    std::vector<std::string> errors;
    auto t = eng::Template::Parse(R"({"name": "Room", "position": [2, 3], "components": [{"type": "Probe", "label": "r"}]})",
                                  "room.json", errors);
    ASSERT_NE(t, nullptr);
    eng::SceneManager::CreateScene("floor");
    auto* parent = eng::GameObject::Create("Floor");
    parent->localPosition = {10, 10};
    auto* a = t->Instantiate(parent);
    auto* b = t->Instantiate(parent);
    EXPECT_NE(a, b);
    EXPECT_EQ(parent->Children().size(), 2u);
    // The parent's position is added to the local one: 10 + 2 = 12 and 10 + 3 = 13.
    EXPECT_EQ(a->Position(), (eng::Vec2{12, 13}));
    EXPECT_EQ(g_events, (std::vector<std::string>{"awake r", "awake r"}));
}

class Spawner : public eng::Component {
protected:
    // No parent is given, so the new object becomes a root of a scene the engine picks, at a
    // moment when the spawner's own scene is being torn down.
    void OnDestroy() override { eng::GameObject::Create("Spark"); }
};

TEST_F(SceneTest, HooksThatMakeObjectsWhileTheirSceneGoesDoNotLandInIt) {
    eng::ComponentRegistry::Register<Spawner>("Spawner");
    eng::SceneManager::CreateScene("keep");
    eng::SceneManager::AddSceneData("doomed", nlohmann::json::parse(
        R"({"objects": [{"name": "A", "components": [{"type": "Spawner"}]}, {"name": "B", "components": [{"type": "Spawner"}]},
                        {"name": "C", "components": [{"type": "Spawner"}]}]})"), "doomed.json");
    eng::SceneManager::LoadSceneAsync("doomed");
    eng::Engine::Step(0.1f);
    // With doomed as the active scene, a Spark made during the unload would have the dying scene
    // as its natural home. The engine has to put it elsewhere.
    eng::SceneManager::SetActiveScene(eng::SceneManager::GetSceneByName("doomed"));
    eng::SceneManager::UnloadSceneAsync("doomed");
    eng::Engine::Step(0.1f);
    EXPECT_EQ(eng::SceneManager::GetSceneByName("doomed"), nullptr);
    // A, B and C each leave one Spark, and all three end up as roots of the scene that survives.
    EXPECT_EQ(eng::SceneManager::GetSceneByName("keep")->Roots().size(), 3u);
}

TEST_F(SceneTest, AnObjectCannotMoveUnderItsOwnDescendant) {
    eng::SceneManager::CreateScene("s");
    auto* a = eng::GameObject::Create("A");
    auto* b = eng::GameObject::Create("B", a);
    // The call is refused and leaves both links as they were. Were it obeyed, A and B would be
    // each other's parent and neither could be reached from a root.
    a->SetParent(b);
    EXPECT_EQ(a->Parent(), nullptr);
    EXPECT_EQ(b->Parent(), a);
    EXPECT_TRUE(b->ActiveInHierarchy());
}

}  // namespace
