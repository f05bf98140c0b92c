#include "app/TouchPlayer.h"

#include <utility>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/sdl/SdlBackend.h"
#include "engine/ui/Button.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/RectTransform.h"
#include "game/command/CommandSeam.h"
#include "game/data/DataManager.h"
#include "game/tiles/FloorView.h"
#include "game/ui/ActionDialog.h"
#include "game/ui/UIEventDialog.h"
#include "game/ui/UIManager.h"

namespace cqapp {

namespace {

constexpr float kDt = 1.0f / 30.0f;
constexpr int kFinger = 0;
// How long a control may take to come up (a dialog after a battle round's blows, a panel's opening)
// before the screen is taken not to offer it.
constexpr int kMostWait = 600;
// After the game has settled: frames for what only moves on screen (a dialog sliding in, bars counting).
constexpr int kQuietFrames = 12;
// A panel that just took a tap closes or changes before the next one.
constexpr int kAfterTap = 3;
constexpr const char* kResultPanels[] = {"dead", "taskresult"};

eng::GameObject* Shown(std::string_view name) {
    cq::UIManager* ui = cq::UIManager::Instance();
    if (!ui) return nullptr;
    const auto& shown = ui->CurUIs();
    for (auto it = shown.rbegin(); it != shown.rend(); ++it)
        if ((*it)->Name() == name && (*it)->ActiveInHierarchy()) return *it;
    return nullptr;
}

// The newest panel on screen with a component of type T, or none.
template <class T>
eng::GameObject* ShownWith() {
    cq::UIManager* ui = cq::UIManager::Instance();
    if (!ui) return nullptr;
    const auto& shown = ui->CurUIs();
    for (auto it = shown.rbegin(); it != shown.rend(); ++it)
        if ((*it)->ActiveInHierarchy() && (*it)->GetComponentInChildren<T>(false)) return *it;
    return nullptr;
}

bool Under(const eng::GameObject* object, const eng::GameObject* root) {
    for (; object; object = object->Parent())
        if (object == root) return true;
    return false;
}

eng::Vec2 Centre(const eng::Rect& r) { return {r.x + r.w / 2, r.y + r.h / 2}; }

}  // namespace

TouchPlayer::TouchPlayer(std::unique_ptr<eng::SdlBackend> backend, std::function<void()> step)
    : _backend(std::move(backend)), _step(std::move(step)) {}

TouchPlayer::~TouchPlayer() = default;

std::unique_ptr<TouchPlayer> TouchPlayer::Open(std::function<void()> step, std::string& error) {
    eng::SdlBackendOptions options;
    options.headless = true;
    auto backend = eng::SdlBackend::Open(options, error);
    if (!backend) return nullptr;
    return std::make_unique<TouchPlayer>(std::move(backend), std::move(step));
}

void TouchPlayer::Frame() {
    eng::Input& input = eng::Input::Instance();
    _backend->PollEvents(input);
    for (const eng::InputEvent& e : _due) input.Push(e);
    _due.clear();
    input.BeginFrame(eng::Time::FrameCount() + 1);
    eng::Engine::BeginFrame(kDt);
    eng::PointerRouter::Route(input, kDt);
    eng::Engine::Draw(_backend->BeginFrame());
    _backend->EndFrame();
    eng::Engine::EndFrame();
}

void TouchPlayer::Frames(int n) {
    for (int i = 0; i < n; ++i) _step();
}

bool TouchPlayer::Shot(const std::string& path, std::string& error) { return _backend->SavePng(path, error); }

void TouchPlayer::Tap(eng::Vec2 at) {
    _due.push_back(eng::InputEvent::Down(kFinger, at));
    _step();
    _due.push_back(eng::InputEvent::Up(kFinger, at));
    _step();
}

bool TouchPlayer::Settle(const cq::CommandSeam& seam) {
    for (int i = 0; i < kMostWait && seam.IsBusy(); ++i) _step();
    if (seam.IsBusy()) return false;
    Frames(kQuietFrames);
    for (int i = 0; i < kMostWait && seam.IsBusy(); ++i) _step();
    return !seam.IsBusy();
}

std::string TouchPlayer::Press(std::string_view panel, std::string_view message, std::string_view argument,
                               const std::function<eng::GameObject*()>& within) {
    const eng::Vec2 screen = _backend->Size();
    for (int i = 0; i <= kMostWait; ++i) {
        eng::GameObject* root = within ? within() : panel.empty() ? nullptr : Shown(panel);
        if (!root && panel.empty() && !within) root = eng::GameObject::Find("UIRoot");
        if (root) {
            std::vector<eng::Button*> buttons;
            root->GetComponentsInChildren(buttons);
            for (auto it = buttons.rbegin(); it != buttons.rend(); ++it) {
                eng::Button* b = *it;
                if (!b->Object()->ActiveInHierarchy() || !b->IsInteractable() || !b->Sends(message, argument)) continue;
                const eng::Rect r = eng::RectTransform::RectOf(b->Object(), screen);
                const eng::Vec2 at = Centre(r);
                // Still sliding in, or under another panel: the finger waits.
                if (!Under(eng::PointerRouter::HitTest(at), b->Object())) break;
                Tap(at);
                Frames(kAfterTap);
                return {};
            }
        }
        _step();
    }
    std::string where = panel.empty() ? std::string("the screen") : "panel " + std::string(panel);
    return "no usable button sending " + std::string(message) + (argument.empty() ? "" : " " + std::string(argument)) +
           " came up on " + where;
}

std::string TouchPlayer::TapRoom(int x, int y) {
    const cq::FloorView* floor = cq::FloorView::Current();
    eng::Rect r;
    if (!floor || !floor->RoomRect(x, y, r)) return "room (" + std::to_string(x) + ", " + std::to_string(y) + ") is not on screen";
    const eng::Vec2 at = Centre(r);
    // The room must be the floor's to take, not under a panel.
    if (eng::GameObject* hit = eng::PointerRouter::HitTest(at))
        return "room (" + std::to_string(x) + ", " + std::to_string(y) + ") is covered by " + hit->Name();
    Tap(at);
    return {};
}

bool TouchPlayer::ResultShown() {
    for (const char* name : kResultPanels)
        if (Shown(name)) return true;
    return false;
}

std::string TouchPlayer::LeaveResult() {
    const auto result = [] {
        for (const char* name : kResultPanels)
            if (eng::GameObject* panel = Shown(name)) return panel;
        return static_cast<eng::GameObject*>(nullptr);
    };
    std::string why = Press({}, "Close", {}, result);
    return why.empty() ? why : "the result panel: " + why;
}

std::string TouchPlayer::Perform(const cq::cmd::Command& command, const cq::CommandSeam& seam) {
    return std::visit(
        cq::cmd::Overload{
            [&](const cq::cmd::TapRoom& c) { return TapRoom(c.x, c.y); },
            [&](const cq::cmd::LongPressRoom& c) -> std::string {
                const cq::FloorView* floor = cq::FloorView::Current();
                eng::Rect r;
                if (!floor || !floor->RoomRect(c.x, c.y, r)) return "the room is not on screen";
                _due.push_back(eng::InputEvent::Down(kFinger, Centre(r)));
                Frames(20);
                _due.push_back(eng::InputEvent::Up(kFinger, Centre(r)));
                _step();
                return {};
            },
            [&](const cq::cmd::UseItem& c) -> std::string {
                if (auto why = Press("dungeon", "ShowItemDetail", std::to_string(c.slot)); !why.empty()) return why;
                if (auto why = Press("dungeon", "UseItem"); !why.empty()) return why;
                if (!c.target) return {};
                Settle(seam);
                return TapRoom(c.target->x, c.target->y);
            },
            [&](const cq::cmd::DropItem& c) -> std::string {
                if (auto why = Press("dungeon", "ShowItemDetail", std::to_string(c.slot)); !why.empty()) return why;
                return Press("dungeon", "DropItem");
            },
            [&](const cq::cmd::Craft& c) -> std::string {
                const cq::DataManager* data = cq::DataManager::Instance();
                const cq::RecipeInfo* recipe = data ? data->GetData<cq::RecipeInfo>(c.recipe) : nullptr;
                if (!recipe) return "recipe " + std::to_string(c.recipe) + " has no record";
                if (auto why = Press("dungeon", "OpenCraft"); !why.empty()) return why;
                if (auto why = Press("craft", "OnClickTab", std::to_string(static_cast<int>(recipe->type))); !why.empty()) return why;
                if (auto why = Press("craft", "ShowRecipe", std::to_string(c.recipe)); !why.empty()) return why;
                if (auto why = Press("craft", "Craft"); !why.empty()) return why;
                return Press("craft", "Close");
            },
            [&](const cq::cmd::AnswerEvent& c) {
                return Press({}, "OnButtonClicked", std::to_string(c.answer), ShownWith<cq::UIEventDialog>);
            },
            [&](const cq::cmd::AnswerAction&) { return Press({}, "Close", {}, ShownWith<cq::ActionDialog>); },
            [&](const cq::cmd::GoHome&) -> std::string {
                if (auto why = Press("dungeon", "OpenUI", "dialog_quit_now"); !why.empty()) return why;
                return Press("dialog_quit_now", "QuitOpenUI");
            },
            [&](const auto&) -> std::string { return "a run starts from the home's screens, not the dungeon's"; },
        },
        command);
}

}  // namespace cqapp
