/*
 * Turns commands into finger touches and runs the frames that deliver them. Perform picks the taps
 * for a command's kind, Press and TapRoom run frames until their target can be reached, and Tap
 * queues a down and an up in _due. Time advances through _step, which has to call Frame in turn:
 * Frame hands the queued touches to the input, routes them and draws. Methods that return a string
 * reason give an empty one for success. Targets are looked up afresh on each pass, because the
 * frames in between may close or move them.
 */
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
#include "game/craft/UICraftItem.h"
#include "game/data/DataManager.h"
#include "game/dungeonui/UIResultPanel.h"
#include "game/tiles/FloorView.h"
#include "game/tutorial/TutorialObject.h"
#include "game/ui/ActionDialog.h"
#include "game/ui/UIEventDialog.h"
#include "game/ui/UIManager.h"

namespace cqapp {

namespace {

// The fixed time step in seconds. At 30 frames a second the 600 frames of kMostWait are 20 seconds
// of game time, kQuietFrames 0.4 and kAfterTap 0.1.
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

// Climbs from the object through its parents. An object counts as under itself, and a null object
// is under nothing, so a hit test that found nothing gives false.
bool Under(const eng::GameObject* object, const eng::GameObject* root) {
    for (; object; object = object->Parent())
        if (object == root) return true;
    return false;
}

std::string PathOf(const eng::GameObject* object) {
    std::string path;
    for (; object; object = object->Parent()) path = object->Name() + (path.empty() ? "" : "/" + path);
    return path;
}

eng::Vec2 Centre(const eng::Rect& r) { return {r.x + r.w / 2, r.y + r.h / 2}; }

// Whether `hit` is part of a pointer the tutorial stands over a room.
bool OverRoom(const eng::GameObject* hit) {
    for (const eng::GameObject* o = hit; o; o = o->Parent())
        if (o->GetComponent<cq::TutorialObject>()) return true;
    return false;
}

}  // namespace

TouchPlayer::TouchPlayer(std::unique_ptr<eng::SdlBackend> backend, std::function<void()> step)
    : _backend(std::move(backend)), _step(std::move(step)) {}

// Defined here, where SdlBackend is a complete type: the header only declares it, and the
// unique_ptr's deleter needs the full class.
TouchPlayer::~TouchPlayer() = default;

std::unique_ptr<TouchPlayer> TouchPlayer::Open(std::function<void()> step, std::string& error) {
    eng::SdlBackendOptions options;
    options.headless = true;
    auto backend = eng::SdlBackend::Open(options, error);
    if (!backend) return nullptr;
    return std::make_unique<TouchPlayer>(std::move(backend), std::move(step));
}

// Has to run once per _step, since the touches queued in _due get out only here. They are pushed
// before the input's BeginFrame, and the queue is then cleared so that none is delivered twice.
// Routing comes before drawing, so a touch is handled before the frame's picture is made.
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

// Down and up go out in two separate frames, so a tap costs two steps. Both are delivered by the
// time this returns, but what they start may need more frames.
void TouchPlayer::Tap(eng::Vec2 at) {
    _due.push_back(eng::InputEvent::Down(kFinger, at));
    _step();
    _due.push_back(eng::InputEvent::Up(kFinger, at));
    _step();
}

// Waits on both sides of the quiet frames, because something that ends during them can set the
// game to work again. At most 600 + 12 + 600 = 1212 frames pass; false means the seam was still
// busy when a wait ran out.
bool TouchPlayer::Settle(const cq::CommandSeam& seam) {
    for (int i = 0; i < kMostWait && seam.IsBusy(); ++i) _step();
    if (seam.IsBusy()) return false;
    Frames(kQuietFrames);
    for (int i = 0; i < kMostWait && seam.IsBusy(); ++i) _step();
    return !seam.IsBusy();
}

eng::Button* TouchPlayer::Usable(eng::GameObject* root, const Match& match) const {
    if (!root) return nullptr;
    std::vector<eng::Button*> buttons;
    root->GetComponentsInChildren(buttons);
    // Reverse order tries the later children first. The first active, interactable match decides:
    // when it is covered the answer is null, and a match further down is not offered instead.
    for (auto it = buttons.rbegin(); it != buttons.rend(); ++it) {
        eng::Button* b = *it;
        if (!b->Object()->ActiveInHierarchy() || !b->IsInteractable() || !match(*b)) continue;
        // Still sliding in, or under another panel: not to be tapped yet.
        const eng::Vec2 at = Centre(eng::RectTransform::RectOf(b->Object(), _backend->Size()));
        // The hit may be a part of the button, such as its label, so anything under the button
        // counts as reaching it.
        return Under(eng::PointerRouter::HitTest(at), b->Object()) ? b : nullptr;
    }
    return nullptr;
}

bool TouchPlayer::PressNow(eng::GameObject* root, std::string_view message) {
    eng::Button* b = Usable(root, [message](const eng::Button& button) { return button.Sends(message); });
    if (!b) return false;
    Tap(Centre(eng::RectTransform::RectOf(b->Object(), _backend->Size())));
    Frames(kAfterTap);
    return true;
}

std::string TouchPlayer::Press(const Root& root, const Match& match, const std::string& what) {
    // Asks root again on every pass, as the panel may open, close or be replaced while frames run.
    // The target is looked for up to 601 times, one step apart, before the reason is given.
    for (int i = 0; i <= kMostWait; ++i) {
        if (eng::Button* b = Usable(root(), match)) {
            Tap(Centre(eng::RectTransform::RectOf(b->Object(), _backend->Size())));
            Frames(kAfterTap);
            return {};
        }
        _step();
    }
    return "no usable " + what + " came up";
}

std::string TouchPlayer::Press(std::string_view panel, std::string_view message, std::string_view argument) {
    const std::string name(panel), m(message), a(argument);
    return Press([name] { return Shown(name); }, [m, a](const eng::Button& b) { return b.Sends(m, a); },
                 "button sending " + m + (a.empty() ? "" : " " + a) + " on panel " + name);
}

std::string TouchPlayer::PressOn(std::string_view panel, std::string_view message, std::string_view argument) {
    return Press(panel, message, argument);
}

bool TouchPlayer::PressFirst(const std::function<bool(const eng::Button&)>& match) {
    eng::Button* b = Usable(eng::GameObject::Find("UIRoot"), match);
    if (!b) return false;
    Tap(Centre(eng::RectTransform::RectOf(b->Object(), _backend->Size())));
    Frames(kAfterTap);
    return true;
}

std::string TouchPlayer::TapRoom(int x, int y) {
    const std::string room = "room (" + std::to_string(x) + ", " + std::to_string(y) + ")";
    std::string cover;
    for (int i = 0; i <= kMostWait; ++i) {
        // Floor and rectangle are read anew on each pass, since the view can move or go away
        // between frames. A room without a rectangle fails at once; only a covered one is waited
        // for.
        const cq::FloorView* floor = cq::FloorView::Current();
        eng::Rect r;
        if (!floor || !floor->RoomRect(x, y, r)) return room + " is not on screen";
        const eng::Vec2 at = Centre(r);
        eng::GameObject* hit = eng::PointerRouter::HitTest(at);
        // The tutorial's pointer over the room takes the room's tap, as it does a player's.
        if (!hit || OverRoom(hit)) {
            Tap(at);
            return {};
        }
        // What a player closes to see the floor again: a bench's recipe list, an advertisement once it
        // may be closed. Anything else is waited out.
        cover = PathOf(hit);
        eng::GameObject* ui = eng::GameObject::Find("UIRoot");
        // A successful press already runs five frames, two for the tap and three after it, so a
        // plain step is needed only when neither button can be tapped.
        if (!PressNow(ui, "HideCraftLists") && !PressNow(ui, "CloseAd")) _step();
    }
    return room + " stays covered by " + cover;
}

bool TouchPlayer::ResultShown() {
    for (const char* name : kResultPanels)
        if (Shown(name)) return true;
    return false;
}

std::string TouchPlayer::LeaveResult() {
    // A card whose action ended the run shows that action's dialog over the result: read, then closed.
    const auto over = []() -> eng::GameObject* {
        cq::UIManager* ui = cq::UIManager::Instance();
        if (!ui) return nullptr;
        const auto& shown = ui->CurUIs();
        // Newest first: meeting the result panel before an action dialog means that nothing is
        // left to close over it.
        for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
            if (!(*it)->ActiveInHierarchy()) continue;
            if ((*it)->GetComponentInChildren<cq::UIResultPanel>(false)) return nullptr;
            if ((*it)->GetComponentInChildren<cq::ActionDialog>(false)) return *it;
        }
        return nullptr;
    };
    // Each pass closes one dialog, so several stacked ones go in turn, the newest first.
    for (int i = 0; i < kMostWait && over(); ++i)
        if (auto why = Press(over, [](const eng::Button& b) { return b.Sends("Close"); },
                             "close button on the action dialog over the result");
            !why.empty())
            return why;
    const auto result = [] {
        for (const char* name : kResultPanels)
            if (eng::GameObject* panel = Shown(name)) return panel;
        // The cast gives this return the same type as the one above; a bare nullptr would conflict
        // with the lambda's deduced return type.
        return static_cast<eng::GameObject*>(nullptr);
    };
    return Press(result, [](const eng::Button& b) { return b.Sends("Close"); }, "return button on the result panel");
}

std::string TouchPlayer::Perform(const cq::cmd::Command& command, const cq::CommandSeam& seam) {
    // std::visit demands one return type from all the lambdas, so those returning a literal or {}
    // spell out std::string. The generic one at the end takes the commands that no other lambda
    // names.
    return std::visit(
        cq::cmd::Overload{
            [&](const cq::cmd::TapRoom& c) { return TapRoom(c.x, c.y); },
            [&](const cq::cmd::LongPressRoom& c) -> std::string {
                const cq::FloorView* floor = cq::FloorView::Current();
                eng::Rect r;
                if (!floor || !floor->RoomRect(c.x, c.y, r)) return "the room is not on screen";
                // Down goes out in the first of the 20 frames and up in the 21st, so the finger
                // rests for 20 / 30 = 0.67 seconds. There is no hit test here, so the room has to
                // be uncovered beforehand.
                _due.push_back(eng::InputEvent::Down(kFinger, Centre(r)));
                Frames(20);
                _due.push_back(eng::InputEvent::Up(kFinger, Centre(r)));
                _step();
                return {};
            },
            [&](const cq::cmd::UseItem& c) -> std::string {
                if (auto why = Press("dungeon", "ShowItemDetail", std::to_string(c.slot)); !why.empty()) return why;
                if (auto why = Press("dungeon", "UseItem"); !why.empty()) return why;
                // An item without a target is finished once the button is pressed; one with a
                // target still needs a tap on its room, after the game has been given time to come
                // to rest.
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
                const auto tile = [&c](const eng::Button& b) {
                    // The button may sit anywhere inside a tile, so the climb stops at the nearest
                    // UICraftItem, and that one alone decides.
                    for (const eng::GameObject* o = b.Object(); o; o = o->Parent())
                        if (const auto* item = o->GetComponent<cq::UICraftItem>()) return item->RecipeId() == c.recipe;
                    return false;
                };
                if (auto why = Press([] { return Shown("craft"); }, tile, "tile of recipe " + recipe->key + " on the crafting table");
                    !why.empty())
                    return why;
                if (auto why = Press("craft", "Craft"); !why.empty()) return why;
                return Press("craft", "Close");
            },
            [&](const cq::cmd::AnswerEvent& c) {
                const std::string id = std::to_string(c.answer);
                return Press(ShownWith<cq::UIEventDialog>, [id](const eng::Button& b) { return b.Sends("OnButtonClicked", id); },
                             "button answering " + id + " on the event dialog");
            },
            [&](const cq::cmd::AnswerAction&) {
                // Close, not an explorer's Pass: the player passes on, as the seam's own answer does.
                return Press(ShownWith<cq::ActionDialog>, [](const eng::Button& b) { return b.Sends("Close"); },
                             "close button on the action dialog");
            },
            [&](const cq::cmd::GoHome&) -> std::string {
                if (auto why = Press("dungeon", "OpenUI", "dialog_quit_now"); !why.empty()) return why;
                return Press("dialog_quit_now", "QuitOpenUI");
            },
            [&](const auto&) -> std::string { return "a run starts from the home's screens, not the dungeon's"; },
        },
        command);
}

}  // namespace cqapp
