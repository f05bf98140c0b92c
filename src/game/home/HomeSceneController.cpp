/*
 * Builds the tower of floor controllers from the account and caches the values shown beside it:
 * the build control and the button marks. Init registers the handlers of kHandlers, builds the
 * floors and computes the marks. From then on a bus event refreshes the part it concerns: a new
 * floor is appended, coins and completed cells recompute the build control, shards and tasks
 * recompute the marks. The button methods only read the account, then send an event or open a
 * panel.
 */
#include "game/home/HomeSceneController.h"

#include <algorithm>

#include "engine/platform/Preferences.h"
#include "engine/scene/FieldReader.h"
#include "game/data/DataManager.h"
#include "game/frame/EventNames.h"
#include "game/frame/GameConstant.h"
#include "game/frame/GameEventDispatcher.h"
#include "game/frame/GameManager.h"
#include "game/frame/Log.h"
#include "game/home/HomeCellController.h"
#include "game/home/HomeFloorController.h"
#include "game/home/HomeScreens.h"
#include "game/home/PlayerManager.h"
#include "game/home/TasksManager.h"

namespace cq {

namespace {

constexpr int kPriority = 200;
// After the progression's handlers (200) have changed the account.
constexpr int kAfterProgress = 300;

EventDispatcher* Bus() { return GameEventDispatcher::Instance(); }
const DataManager* Data() { return DataManager::Instance(); }
PlayerManager* Player() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->PlayerManager() : nullptr;
}

// Init walks the table of these rows, so a new handler needs a row here and no further
// registration code.
struct HandlerEntry {
    std::string_view event;
    bool (HomeSceneController::*method)(const EventArgs&);
    int priority;
};
const HandlerEntry kHandlers[] = {
    {EventNames::AddFloor, &HomeSceneController::OnAddFloor, kAfterProgress},
    {EventNames::CellCompleted, &HomeSceneController::OnCellCompleted, kPriority},
    {EventNames::EquipArtifact, &HomeSceneController::OnEquipArtifact, kAfterProgress},
    {EventNames::PlayerCoinChanged, &HomeSceneController::OnPlayerCoinChanged, kAfterProgress},
    {EventNames::UseShard, &HomeSceneController::OnShardChanged, kAfterProgress},
    {EventNames::ExchangeShard, &HomeSceneController::OnShardChanged, kAfterProgress},
    {EventNames::ArtifactSetComplete, &HomeSceneController::OnArtifactSetComplete, kAfterProgress},
    {EventNames::HideCallWarning, &HomeSceneController::OnHideCallWarning, kPriority},
    {EventNames::RefreshAllTasks, &HomeSceneController::OnRefreshAllTasks, kAfterProgress},
    {EventNames::EscapeKey, &HomeSceneController::OnEscapeKey, kPriority},
};

}  // namespace

void HomeSceneController::ReadFields(eng::FieldReader& reader) { reader.Field("floorHeight", floorHeight); }

void HomeSceneController::Init(ElementPool* pool) {
    SceneSingleton::Init(pool);
    // The listeners are added once, while the floors and marks below are made anew on each Init.
    if (_listeners.Empty())
        for (const HandlerEntry& h : kHandlers) _listeners.Add(h.event, EventHandler(this, h.method), h.priority);
    Rebuild(true);
    UpdateMarks();
}

void HomeSceneController::Release() {
    _listeners.Clear();
    // This drops the pointers only; the floor objects are not destroyed here, unlike in
    // Rebuild(true).
    _floors.clear();
    SceneSingleton::Release();
}

Account4* HomeSceneController::Account() const {
    PlayerManager* player = Player();
    return player ? player->Account() : nullptr;
}

void HomeSceneController::ClickGame() {
    const Account4* account = Account();
    // A missing account and a missing or empty checkpoint list all lead to the direct run below.
    if (account && account->Checkpoints() && !account->Checkpoints()->empty()) {
        OpenDisplayUI("selectLevel");
        return;
    }
    if (auto* bus = Bus()) bus->Call(EventNames::EnterDungeon, EventArgs3Int(0, 0, 0));
}

void HomeSceneController::ClickTutorialGame() {
    PlayerManager* player = Player();
    const DataManager* data = Data();
    // The step is null when the player, the data or the row is missing; a logged step of -1 tells
    // that there was no player.
    const TutorialInfo* step = player && data ? data->GetData<TutorialInfo>(player->Tutorial()) : nullptr;
    if (!step) {
        Log::Error("tutorial step {0} has no record; no tutorial run", player ? player->Tutorial() : -1);
        return;
    }
    if (auto* bus = Bus()) bus->Call(EventNames::EnterDungeon, EventArgs3Int(step->tutorialLevel, step->levelDepth, 0));
}

void HomeSceneController::OnClickBuild() {
    const Account4* account = Account();
    const DataManager* data = Data();
    // Floors count from 0, so the count is also the index of the next one: with floors 0 to 2
    // built, row 3 is read. No such row means there is nothing to build and the click is ignored.
    const LayerInfo* next = account && data ? data->GetData<LayerInfo>(account->FloorCount()) : nullptr;
    if (!next) return;
    // Coins equal to the cost are enough.
    if (account->coin < next->cost) {
        OpenDisplayUI("dialog_to_shop");
        return;
    }
    // The tower grows from the account once the progression has added the floor (OnAddFloor).
    if (auto* bus = Bus()) bus->Call(EventNames::AddFloor, EventArgs());
}

void HomeSceneController::OpenDisplayUI(const std::string& uiName) {
    if (HomeScreens* screens = HomeScreens::Current())
        screens->OpenDisplayUI(uiName);
    else
        Log::Info("no screen shows {0}", uiName);
}

HomeFloorController* HomeSceneController::GetFloorController(int floor) const {
    return floor >= 0 && floor < FloorCount() ? _floors[static_cast<std::size_t>(floor)] : nullptr;
}

// Existing floors keep their controllers, and so their running timers, unless destroyAll is set.
// The destruction comes before the account check, so without an account the tower is left empty
// and the build control keeps its last values.
void HomeSceneController::Rebuild(bool destroyAll) {
    if (destroyAll) {
        for (HomeFloorController* f : _floors) eng::GameObject::Destroy(f->Object());
        _floors.clear();
    }
    Account4* account = Account();
    if (!account) return;
    // Starts at the first floor without a controller: with 2 controllers and 3 floors in the
    // account, only floor 2 is made.
    for (int floor = FloorCount(); floor < account->FloorCount(); ++floor) {
        eng::GameObject* o = eng::GameObject::Create("Floor" + std::to_string(floor), Object());
        // At the default height of 132, floor 2 is placed at y = -264.
        o->localPosition = {0, -floorHeight * static_cast<float>(floor)};
        auto* controller = o->AddComponent<HomeFloorController>();
        _floors.push_back(controller);
        controller->ReadFloorInfo(floor, account);
    }
    UpdateBuildControl();
}

void HomeSceneController::UpdateBuildControl() {
    const Account4* account = Account();
    const DataManager* data = Data();
    const LayerInfo* next = account && data ? data->GetData<LayerInfo>(account->FloorCount()) : nullptr;
    // The control needs a next row, at least one floor, and the last room of the top floor
    // unlocked: with 3 floors that is cell 5 of floor 2. The test for a floor comes before the
    // lookup so that no index of -1 is passed.
    _buildShown = next && account->FloorCount() > 0 && account->CellUnlocked(account->FloorCount() - 1, HomeFloorController::kCells - 1);
    _buildCost = next ? next->cost : 0;
    _buildAffordable = next && account->coin >= next->cost;
}

// Without an account the marks keep their last values.
void HomeSceneController::UpdateMarks() {
    const Account4* account = Account();
    const DataManager* data = Data();
    if (!account) return;
    _bestFloors = account->bestFloors + 1;
    _shardWarning = false;
    // A set names its shard by row, while the account counts shards by key, hence the conversion.
    // The search ends at the first set whose shard the account holds; missing rows are skipped.
    if (data)
        for (int id = 0; id < data->ArtifactSetCount() && !_shardWarning; ++id)
            if (const ArtifactSetInfo* set = data->GetData<ArtifactSetInfo>(id))
                _shardWarning = account->GetShardCount(data->GetKey<ShardInfo>(set->shard)) > 0;
    // This mark comes from the stored preference that OnArtifactSetComplete appends to, not from
    // the account.
    _callWarning = !eng::Preferences::GetString(std::string(GameConstant::UnLockNewHero)).empty();
    GameManager* gm = GameManager::Instance();
    const TasksManager* tasks = gm ? gm->TasksManager() : nullptr;
    _taskWarning = tasks && !tasks->IsFinishAllTasks();
}

bool HomeSceneController::OnAddFloor(const EventArgs&) {
    Rebuild(false);
    return false;
}

// The completed cell may be the last one of the top floor, which the build control waits for.
bool HomeSceneController::OnCellCompleted(const EventArgs&) {
    UpdateBuildControl();
    return false;
}

// The event names one room, floor in Int(0) and cell in Int(1). The room the artifact came from is
// not named, so finished rooms still showing an artifact are read again as well. Floors under
// construction have null cells, which are skipped.
bool HomeSceneController::OnEquipArtifact(const EventArgs& args) {
    // The progression has placed the artifact; both the room it left and the room it entered show it.
    for (HomeFloorController* floor : _floors)
        for (HomeCellController* cell : floor->cellControllers)
            if (cell && cell->GetState() == HomeCellController::State::Finished &&
                ((cell->Floor() == args.Int(0) && cell->CellIndex() == args.Int(1)) || !cell->ArtifactKey().empty()))
                cell->SetCellInfo(cell->Floor(), cell->CellIndex(), Account());
    return false;
}

bool HomeSceneController::OnPlayerCoinChanged(const EventArgs&) {
    UpdateBuildControl();
    return false;
}

bool HomeSceneController::OnShardChanged(const EventArgs&) {
    UpdateMarks();
    return false;
}

bool HomeSceneController::OnArtifactSetComplete(const EventArgs& args) {
    const std::string key(GameConstant::UnLockNewHero);
    // Ids are appended behind a bar: completing set 3 and then set 7 on an empty preference leaves
    // "|3|7".
    eng::Preferences::SetString(key, eng::Preferences::GetString(key) + "|" + std::to_string(args.Int(0)));
    _callWarning = true;
    return false;
}

bool HomeSceneController::OnHideCallWarning(const EventArgs&) {
    _callWarning = false;
    return false;
}

bool HomeSceneController::OnRefreshAllTasks(const EventArgs&) {
    UpdateMarks();
    return false;
}

bool HomeSceneController::OnEscapeKey(const EventArgs&) {
    OpenDisplayUI("dialog_quit_game");
    return true;
}

}  // namespace cq
