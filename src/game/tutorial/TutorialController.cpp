#include "game/tutorial/TutorialController.h"

#include <algorithm>

#include "engine/scene/FieldReader.h"
#include "engine/scene/GameObject.h"
#include "game/data/DataManager.h"
#include "game/dungeon/LevelManager.h"
#include "game/dungeon/TileController.h"
#include "game/frame/GameManager.h"
#include "game/frame/EventArgs.h"
#include "game/frame/EventNames.h"
#include "game/tutorial/TutorialSteps.h"
#include "game/ui/PanelFields.h"
#include "game/ui/UIManager.h"

namespace cq {

namespace {

// After the tile's own handlers (200) have shown the room.
constexpr int kCellPriority = 250;

// A panel's identity beyond its address, which a later panel may be given once this one is gone.
int PanelId(const eng::GameObject* panel) {
    const auto* behaviour = panel ? panel->GetComponent<BehaviourEx>() : nullptr;
    return behaviour ? behaviour->ID() : 0;
}

}  // namespace

// ---- TutorialController ----

void TutorialController::ReadFields(eng::FieldReader& reader) {
    reader.Field("autoStart", autoStart);
    reader.Field("tutorialKey", tutorialKey);
    reader.Field("cell", cell);
    if (!cell.empty() && cell.size() != 2) reader.Fail("cell", "expected [x, y]");
}

bool TutorialController::Cell(int& x, int& y) const {
    if (cell.size() == 2) {
        x = cell[0];
        y = cell[1];
        return true;
    }
    for (const eng::GameObject* o = Object(); o; o = o->Parent()) {
        if (const auto* tile = o->GetComponent<TileController>()) {
            x = tile->_x;
            y = tile->_y;
            return true;
        }
    }
    return false;
}

void TutorialController::Init(ElementPool* pool) {
    BehaviourEx::Init(pool);
    // A controller of a floor's cell that does not start by itself waits for the cell to turn face up.
    if (!autoStart && Cell(_cellX, _cellY)) ListenForCell(true);
    if (autoStart) StartTutorial();
}

void TutorialController::Release() {
    ListenForCell(false);
    Listen(false);
    BehaviourEx::Release();
}

void TutorialController::Listen(bool on) {
    const EventHandler handler = EventHandler::Bind<&TutorialController::OnTutorialCompleted>(this);
    if (!on) {
        if (_listening) _listening = !tutorial::Listen(handler, false);
        _wantsListen = false;
        return;
    }
    if (_listening) return;
    _listening = tutorial::Listen(handler, true);
    _wantsListen = !_listening;
}

void TutorialController::LocalUpdate(float) {
    if (!_wantsListen) return;
    Listen(true);
    // Steps may have passed while the bus could not take the registration.
    if (_listening) Update(tutorial::CurrentStep());
}

void TutorialController::StartTutorial() {
    if (_started) return;
    _started = true;
    Listen(true);
    Update(tutorial::CurrentStep());
}

void TutorialController::CompleteTutorial() { tutorial::Complete(StepId()); }

int TutorialController::StepId() const { return tutorial::StepId(tutorialKey); }

bool TutorialController::OnTutorialCompleted(const EventArgs& args) {
    // The progress has already moved on when it tells of the finished step; reading it rather than
    // counting from the record keeps every controller right when a step passes at once within another's
    // news.
    const int current = tutorial::CurrentStep();
    Update(current >= 0 ? current : args.Int(0) + 1);
    return false;
}

void TutorialController::Update(int step) {
    const int own = StepId();
    _active = own >= 0 && step == own;
    TutorialImpl(_active);
}

void TutorialController::TutorialImpl(bool) {}

bool TutorialController::OnCellFlipped(const EventArgs& args) {
    if (args.Int(1) == _cellX && args.Int(2) == _cellY && OnStepsFloor()) StartTutorial();
    return false;
}

bool TutorialController::OnEnterFloor(const EventArgs&) {
    // The cell of the floor that ends is gone with it; the next floor's cell starts it again.
    if (!_started) return false;
    _started = false;
    Listen(false);
    _active = false;
    TutorialImpl(false);
    return false;
}

bool TutorialController::OnStepsFloor() const {
    const DataManager* data = DataManager::Instance();
    const TutorialInfo* row = data ? data->GetData<TutorialInfo>(StepId()) : nullptr;
    if (!row || row->tutorialLevel < 0) return true;
    GameManager* game = GameManager::Instance();
    const LevelManager* level = game ? game->LevelManager() : nullptr;
    return level && level->GetLevelInfo() && level->GetLevelInfo() == data->GetData<LevelInfo>(row->tutorialLevel);
}

void TutorialController::ListenForCell(bool on) {
    if (!on) {
        _cellListeners.Clear();
    } else if (_cellListeners.Empty()) {
        _cellListeners.Add(EventNames::TileFlipped, EventHandler::Bind<&TutorialController::OnCellFlipped>(this), kCellPriority);
        _cellListeners.Add(EventNames::EnterFloor, EventHandler::Bind<&TutorialController::OnEnterFloor>(this), kCellPriority);
    }
}

// ---- TutorialContinue ----

void TutorialContinue::TutorialImpl(bool tutorialActived) {
    if (tutorialActived) CompleteTutorial();
}

// ---- TutorialSceneObjectDisplayer ----

void TutorialSceneObjectDisplayer::ReadFields(eng::FieldReader& reader) {
    TutorialController::ReadFields(reader);
    ReadObjectRefs(reader, "tutorialObjects", tutorialObjects);
}

void TutorialSceneObjectDisplayer::TutorialImpl(bool tutorialActived) {
    for (eng::GameObject* o : tutorialObjects)
        if (o) o->SetActive(tutorialActived);
}

// ---- TutorialUIDisplayer ----

void TutorialUIDisplayer::ReadFields(eng::FieldReader& reader) {
    TutorialController::ReadFields(reader);
    reader.Field("uiNames", uiNames);
}

void TutorialUIDisplayer::Release() {
    CloseOpened();
    TutorialController::Release();
}

void TutorialUIDisplayer::TutorialImpl(bool tutorialActived) {
    _toOpen = tutorialActived && _openedUIs.empty();
    if (!tutorialActived) CloseOpened();
}

void TutorialUIDisplayer::LocalUpdate(float deltaTime) {
    TutorialController::LocalUpdate(deltaTime);
    UIManager* ui = UIManager::Instance();
    if (!_toOpen || !Active() || !ui) return;
    _toOpen = false;
    for (const std::string& name : uiNames)
        if (eng::GameObject* panel = ui->DisplayUI(name)) {
            _openedUIs.push_back(panel);
            _openedIds.push_back(PanelId(panel));
        }
}

void TutorialUIDisplayer::CloseOpened() {
    UIManager* ui = UIManager::Instance();
    const std::vector<eng::GameObject*> opened = std::move(_openedUIs);
    const std::vector<int> ids = std::move(_openedIds);
    _openedUIs.clear();
    _openedIds.clear();
    if (!ui) return;
    for (std::size_t i = 0; i < opened.size(); ++i) {
        // Only a panel the manager still holds is looked at: one the player closed meanwhile is gone.
        const auto& shown = ui->CurUIs();
        if (std::find(shown.begin(), shown.end(), opened[i]) == shown.end()) continue;
        if (PanelId(opened[i]) == ids[i]) ui->CloseUI(opened[i]);
    }
}

}  // namespace cq
