/*
 * Checks a player command against the state of the game and, when nothing speaks against it,
 * raises the game events or makes the calls that carry it out. Issue runs Refusal first and Carry
 * only after an empty answer, and Carry depends on that: it uses pointers, records and dialogs
 * that Refusal has just found to exist. The constructor puts the seam into the dialog services, so
 * dialogs the game opens are noted here and block most run commands until answered. The destructor
 * gives the former handlers back.
 */
#include "game/command/CommandSeam.h"

#include <algorithm>
#include <utility>

#include "engine/core/Format.h"
#include "game/battle/BattleManager.h"
#include "game/character/Character.h"
#include "game/character/Inventory.h"
#include "game/command/RunSeeds.h"
#include "game/data/DataManager.h"
#include "game/dungeon/LevelManager.h"
#include "game/dungeon/LootManager.h"
#include "game/dungeon/MapManager.h"
#include "game/frame/EventNames.h"
#include "game/frame/GameEventDispatcher.h"
#include "game/frame/GameManager.h"
#include "game/frame/Log.h"
#include "game/frame/SceneStackManager.h"
#include "game/command/HomeCommands.h"
#include "game/home/PlayerManager.h"

namespace cq {

namespace {

// This and the next lookups fetch the manager anew at each call and answer null while there is no
// game manager, so callers test the result and keep no pointer between calls.
LevelManager* Run() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->LevelManager() : nullptr;
}
MapManager* Map() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->MapManager() : nullptr;
}
BattleManager* Battle() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->BattleManager() : nullptr;
}
const DataManager* Data() { return DataManager::Instance(); }

// With no dispatcher up, the event is dropped without a word to the caller.
void Raise(std::string_view name, const EventArgs& args) {
    if (auto* bus = GameEventDispatcher::Instance()) bus->Call(name, args);
}

std::string Room(int x, int y) { return eng::Format("room ({0}, {1})", x, y); }

// Finds the record of the item in a pack slot. A null result comes with the reason in `why`: no
// such slot (also when there is no run or pack), an empty slot, or an item id without a record. On
// success `why` is untouched.
const InventoryItemInfo* ItemIn(int slot, std::string& why) {
    LevelManager* run = Run();
    const auto cell = run && run->Inventory() ? (*run->Inventory())[slot] : std::nullopt;
    if (!cell) {
        why = eng::Format("the pack has no slot {0}", slot);
        return nullptr;
    }
    if (cell->Empty()) {
        why = eng::Format("slot {0} is empty", slot);
        return nullptr;
    }
    const DataManager* data = Data();
    const InventoryItemInfo* item = data ? data->GetData<InventoryItemInfo>(cell->id) : nullptr;
    if (!item) why = eng::Format("the item in slot {0} has no record", slot);
    return item;
}

bool HasLoot(int x, int y) {
    GameManager* gm = GameManager::Instance();
    LootManager* loot = gm ? gm->LootManager() : nullptr;
    return loot && loot->HasLoot(x, y);
}

}  // namespace

namespace {
// The front of a chain of on-screen seams: each new one remembers the seam before it in
// `_outerScreen` and puts it back when it goes.
CommandSeam* screenSeam = nullptr;
}  // namespace

// The inner handlers are read in the initialiser list, before the body plugs in its own, so they
// hold what was there before. The new handlers capture `this`, so they must not outlive the seam;
// the destructor takes them out.
CommandSeam::CommandSeam(SeamMode mode)
    : _mode(mode),
      _relays(mode == SeamMode::Headless, mode == SeamMode::Headless),
      _innerEventDialog(DungeonServices::EventDialogOpener()),
      _innerActionDialog(DungeonServices::ActionDialogOpener()) {
    if (_mode == SeamMode::Headless) {
        // The request is kept with its callback until an AnswerEvent command reaches it. Nothing
        // is shown, so the game waits on the command.
        DungeonServices::SetEventDialog([this](DungeonServices::EventDialogRequest request) {
            _eventDialogs.push_back({_nextSerial++, std::move(request)});
        });
        // An action dialog has no answer to hand back, so a count is enough and its arguments are
        // ignored.
        DungeonServices::SetActionDialog([this](const std::string&, const std::string&, const EventArgsPtr&) { ++_actionDialogs; });
        return;
    }
    _outerScreen = screenSeam;
    screenSeam = this;
    // The interface shows the dialog; its answer comes back through here, so the seam knows it closed.
    DungeonServices::SetEventDialog([this](DungeonServices::EventDialogRequest request) {
        // The serial ties the dialog on screen to its entry here. It still fits when other dialogs
        // open or close in between, which a position in the queue would not.
        const int serial = _nextSerial++;
        // Two copies are needed. The interface gets one whose answer leads to Answer, while the
        // stored one keeps the game's own callback. Had both the wrapped answer, the game would
        // not hear it.
        DungeonServices::EventDialogRequest shown = request;
        shown.answer = [this, serial](int answer) { Answer(serial, answer); };
        _eventDialogs.push_back({serial, std::move(request)});
        // The entry is stored before the interface is called, so an answer given at once still
        // finds it. With no interface plugged in, the dialog is answered with 1 straight away.
        if (_innerEventDialog) _innerEventDialog(std::move(shown));
        else Answer(serial, 1);
    });
    // The action dialogs are counted by the interface that queues them (ActionDialogsShown).
    _innerRunFailed = DungeonServices::RunFailedNotice();
    // The notice that was plugged in before still runs, and then the relays are told to show the
    // message once home.
    DungeonServices::SetRunFailedNotice([this] {
        if (_innerRunFailed) _innerRunFailed();
        _relays.ShowAfterHome("dialog_run_failed");
    });
}

// Only a screen seam replaced the run-failed notice. A headless one holds an empty
// `_innerRunFailed`, and giving that back would wipe out a notice it did not set.
CommandSeam::~CommandSeam() {
    DungeonServices::SetEventDialog(_innerEventDialog);
    DungeonServices::SetActionDialog(_innerActionDialog);
    if (_mode == SeamMode::Screen) DungeonServices::SetRunFailedNotice(_innerRunFailed);
    // Only the seam at the front may change the front; one that is not leaves it alone.
    if (screenSeam == this) screenSeam = _outerScreen;
}

CommandSeam* CommandSeam::Screen() { return screenSeam; }

void CommandSeam::FollowBus() { _relays.Follow(); }

int CommandSeam::OpenActionDialogs() const {
    // On screen `_actionDialogs` is not counted up, so the number comes from the interface's own
    // count.
    return _mode == SeamMode::Screen ? DungeonServices::ActionDialogsShown() : static_cast<int>(_actionDialogs);
}

void CommandSeam::Answer(int serial, int answer) {
    auto it = std::find_if(_eventDialogs.begin(), _eventDialogs.end(), [serial](const OpenDialog& d) { return d.serial == serial; });
    // Answered already (by a command while the dialog was still on screen): the card heard its answer.
    if (it == _eventDialogs.end()) return;
    // The callback is moved out and the entry erased before the call. Code run by the callback
    // then sees this dialog as closed, may open another without disturbing the queue, and cannot
    // have the same serial answered twice.
    std::function<void(int)> callback = std::move(it->request.answer);
    _eventDialogs.erase(it);
    if (callback) callback(answer);
}

// A run counts as in progress once it has a player; the level manager alone is not enough.
bool CommandSeam::InRun() const {
    LevelManager* run = Run();
    return run && run->Player();
}

bool CommandSeam::IsBusy() const {
    if (_relays.IsPending()) return true;
    SceneStackManager* stack = SceneStackManager::Instance();
    if (stack && stack->CurrentLoadingScene()) return true;
    LevelManager* run = Run();
    if (run && run->Player() && run->IsFloorChangePending()) return true;
    BattleManager* battle = Battle();
    // Any battle step other than None counts as busy, so a command waits until the round is over.
    return battle && battle->CurrentStep() != BattleManager::BattleStep::None;
}

// An empty answer also promises that the game manager, player manager and account exist. The
// checkpoint check in Refusal uses them without testing again.
std::string CommandSeam::StartRefusal() const {
    if (InRun()) return "a run is already in progress";
    if (IsBusy()) return "the game is changing scenes";
    GameManager* gm = GameManager::Instance();
    if (!gm || !gm->PlayerManager() || !gm->PlayerManager()->Account()) return "the account is not loaded";
    return {};
}

// What every command inside a run first asks of the moment.
std::string CommandSeam::RunRefusal() const {
    // The order decides which reason is given when several hold: a dead hero is named before an
    // open dialog, and a dialog before a busy game. An empty answer also means Run() and its
    // player are there, which the run commands below count on.
    LevelManager* run = Run();
    if (!run || !run->Player()) return "no run is in progress";
    if (!run->Player()->IsAlive()) return "the hero is dead";
    if (_relays.IsResultShown()) return "the run is ending";
    if (!_eventDialogs.empty() || OpenActionDialogs() > 0) return "a dialog is open";
    // IsBusy covers several causes, and only the floor change gets its own words.
    if (IsBusy()) return run->IsFloorChangePending() ? "the floor is changing" : "the game is busy";
    return {};
}

// Changes nothing, so it can be asked at any time to see whether a command would pass. Within each
// kind the general state is tested first, because the later checks use what it has shown to exist.
std::string CommandSeam::Refusal(const cmd::Command& command) const {
    const DataManager* data = Data();
    return std::visit(
        cmd::Overload{
            [&](const cmd::StartRun& c) -> std::string {
                if (auto why = StartRefusal(); !why.empty()) return why;
                const LevelInfo* level = data ? data->GetData<LevelInfo>(c.level) : nullptr;
                if (!level) return eng::Format("world {0} has no record", c.level);
                // Floors count from 0, so a world with a depth of 5 takes offsets 0 to 4.
                if (c.offset < 0 || c.offset >= level->depth)
                    return eng::Format("world {0} has no floor {1}", level->key, c.offset);
                if (c.start < 0) return "the first floor index is below 0";
                return {};
            },
            [&](const cmd::StartTaskRun& c) -> std::string {
                if (auto why = StartRefusal(); !why.empty()) return why;
                if (!data || !data->GetData<LevelInfo>(c.level)) return eng::Format("world {0} has no record", c.level);
                if (!data->GetData<TaskItemInfo>(c.task)) return eng::Format("task {0} has no record", c.task);
                if (c.start < 0) return "the first floor index is below 0";
                return {};
            },
            [&](const cmd::StartAtCheckpoint& c) -> std::string {
                if (auto why = StartRefusal(); !why.empty()) return why;
                if (!data || data->GetId<CheckpointInfo>(c.checkpoint) < 0)
                    return eng::Format("checkpoint {0} has no record", c.checkpoint);
                const Account4* account = GameManager::Instance()->PlayerManager()->Account();
                const auto& reached = account->Checkpoints();
                // The account may have no list of checkpoints at all, which counts as none
                // unlocked.
                if (!reached || std::find(reached->begin(), reached->end(), c.checkpoint) == reached->end())
                    return eng::Format("checkpoint {0} is not unlocked", c.checkpoint);
                return {};
            },
            [&](const cmd::TapRoom& c) -> std::string {
                if (auto why = RunRefusal(); !why.empty()) return why;
                MapManager* map = Map();
                BattleManager* battle = Battle();
                if (!map || map->GetTile(c.x, c.y) < 0) return "there is no " + Room(c.x, c.y);
                LevelManager* run = Run();
                // While an item waits for its target, a tap on any existing room passes, even a
                // face-down or blocked one. Carry then tells whether the tap hit a monster.
                if (run->InventorySlotToUse() >= 0) return {};
                const bool monster = battle && battle->IsEnemyInCell(c.x, c.y);
                if (monster) return {};
                // The monster's own room was let through just above, so this stops only the other
                // rooms it blocks. It comes before the loot test, so loot in a blocked room cannot
                // be tapped either.
                if (battle && battle->CheckBlock(c.x, c.y)) return Room(c.x, c.y) + " is blocked by a monster beside it";
                if (map->CheckExplorable(c.x, c.y) || HasLoot(c.x, c.y)) return {};
                // Only taps with nothing to do get here; the tile is read just to choose the
                // wording.
                const Tile* tile = map->Grid().Get(c.x, c.y);
                return Room(c.x, c.y) + (tile && tile->Flipped() ? " has nothing left to do" : " is face down");
            },
            [&](const cmd::LongPressRoom& c) -> std::string {
                if (auto why = RunRefusal(); !why.empty()) return why;
                MapManager* map = Map();
                if (!map || !map->CheckExplorable(c.x, c.y)) return Room(c.x, c.y) + " is not face up and unexplored";
                return {};
            },
            [&](const cmd::UseItem& c) -> std::string {
                if (auto why = RunRefusal(); !why.empty()) return why;
                std::string why;
                const InventoryItemInfo* item = ItemIn(c.slot, why);
                if (!item) return why;
                // On screen the item then waits for the tap on its target.
                if (item->requireTarget && !c.target && _mode == SeamMode::Headless)
                    return "the item in slot " + std::to_string(c.slot) + " needs a target";
                if (!item->requireTarget && c.target) return "the item in slot " + std::to_string(c.slot) + " takes no target";
                BattleManager* battle = Battle();
                // A target is checked for a monster in both modes, since Carry clicks that cell
                // right after using the item.
                if (c.target && !(battle && battle->IsEnemyInCell(c.target->x, c.target->y)))
                    return "no monster stands in " + Room(c.target->x, c.target->y);
                return {};
            },
            [&](const cmd::DropItem& c) -> std::string {
                if (auto why = RunRefusal(); !why.empty()) return why;
                std::string why;
                return ItemIn(c.slot, why) ? std::string() : why;
            },
            [&](const cmd::Craft& c) -> std::string {
                if (auto why = RunRefusal(); !why.empty()) return why;
                const RecipeInfo* recipe = data ? data->GetData<RecipeInfo>(c.recipe) : nullptr;
                if (!recipe) return eng::Format("recipe {0} has no record", c.recipe);
                // The run's crafting table lists only what the run's skill allows.
                if (Run()->GetSkillAttribute(recipe->type) < recipe->require)
                    return eng::Format("recipe {0} needs a skill of {1}", recipe->key, recipe->require);
                const Inventory* pack = Run()->Inventory();
                // Each pair is an item and the amount needed: with 2 in the pack and 3 asked for,
                // the recipe is refused.
                for (const IntIntPair& r : recipe->recipe)
                    if (pack->CheckItem(r.key) < r.val) return "the reagents of recipe " + recipe->key + " are short";
                return {};
            },
            [&](const cmd::AnswerEvent&) -> std::string {
                // RunRefusal is not asked here, because it refuses whenever a dialog is open, and
                // an open dialog is just what this command needs.
                return _eventDialogs.empty() ? "no event dialog is open" : std::string();
            },
            [&](const cmd::AnswerAction&) -> std::string {
                // Event dialogs lie on top, so they must be answered first.
                if (!_eventDialogs.empty()) return "an event dialog is open above it";
                if (OpenActionDialogs() == 0) return "no action dialog is open";
                return _mode == SeamMode::Screen ? "the action dialog on screen closes by its own button" : std::string();
            },
            [&](const cmd::GoHome&) -> std::string {
                // Looser than RunRefusal: leaving is allowed with a dead hero and while the game
                // is busy.
                if (!InRun()) return "no run is in progress";
                if (_relays.IsResultShown()) return "the run is ending";
                if (!_eventDialogs.empty() || OpenActionDialogs() > 0) return "a dialog is open";
                return {};
            },
            [&](const cmd::HomeCommand auto& c) -> std::string {
                // Takes every home command, TakeTask included. They need the same moment as
                // starting a run: no run in progress, nothing switching and the account loaded.
                if (auto why = StartRefusal(); !why.empty()) return why;
                return HomeCommands::Refusal(c);
            },
        },
        command);
}

std::string CommandSeam::Issue(const cmd::Command& command) {
    std::string why = Refusal(command);
    if (!why.empty()) {
        Log::Warn("command '{0}' refused: {1}", cmd::Describe(command), why);
        return why;
    }
    // Nothing comes between the check and this call, so what Refusal found still holds.
    Carry(command);
    return {};
}

void CommandSeam::BeginRun() {
    // A seed set by hand serves one run only: it is used here and cleared on the next line, so the
    // run after it draws its own again.
    _runSeed = _nextRunSeed ? *_nextRunSeed : RunSeeds::DrawRunSeed();
    _nextRunSeed.reset();
    RunSeeds::BeginRun(_runSeed);
    // Dialogs left from a run that ended answer nothing now.
    _eventDialogs.clear();
    _actionDialogs = 0;
}

// Call this only after Refusal answered empty. It tests little itself: answering an event takes
// the front of the queue, which must not be empty, and closing an action dialog lowers an unsigned
// count, which must be above 0. Run starts call BeginRun before raising their event, so the seed
// is set and old dialogs are gone before the new run can open any.
void CommandSeam::Carry(const cmd::Command& command) {
    std::visit(cmd::Overload{
                   [&](const cmd::StartRun& c) {
                       BeginRun();
                       Raise(EventNames::EnterDungeon, EventArgs3Int(c.level, c.offset, c.start));
                   },
                   [&](const cmd::StartTaskRun& c) {
                       BeginRun();
                       Raise(EventNames::EnterTasksDungeon, EventArgs3Int(c.level, c.start, c.task));
                   },
                   [&](const cmd::StartAtCheckpoint& c) {
                       DataManager* data = DataManager::Instance();
                       const CheckpointInfo* point = data->GetData<CheckpointInfo>(data->GetId<CheckpointInfo>(c.checkpoint));
                       // The level name gives the world and the floor offset, which go into the
                       // same event as StartRun, with `unlockedLevel` as the first floor index.
                       const IntIntPair at = data->GetLevelFromConfigName(point->unlockedLevel);
                       BeginRun();
                       Raise(EventNames::EnterDungeon, EventArgs3Int(at.key, at.val, point->unlockedLevel));
                   },
                   [&](const cmd::TapRoom& c) {
                       BattleManager* battle = Battle();
                       // The last argument is 1 only when an item waits for a target and a monster
                       // stands in the room. With an item waiting, a tap on an empty room (3, 4)
                       // sends 3, 4, 0.
                       const bool selectable = Run()->InventorySlotToUse() >= 0 && battle && battle->IsEnemyInCell(c.x, c.y);
                       Raise(EventNames::ClickCard, EventArgs3Int(c.x, c.y, selectable ? 1 : 0));
                   },
                   [&](const cmd::LongPressRoom& c) { Raise(EventNames::TileDetail, EventArgs3Int(c.x, c.y, -1)); },
                   [&](const cmd::UseItem& c) {
                       // The item is used first and the click on its target follows, the same
                       // order as a player picking an item and then tapping a monster. The 1 marks
                       // the click as a choice of target.
                       Raise(EventNames::UseItem, EventArgs1Int(c.slot));
                       if (c.target) Raise(EventNames::ClickCard, EventArgs3Int(c.target->x, c.target->y, 1));
                   },
                   [&](const cmd::DropItem& c) { Raise(EventNames::DropItem, EventArgs1Int(c.slot)); },
                   [&](const cmd::Craft& c) { Raise(EventNames::ClickCraft, EventArgs1Int(c.recipe)); },
                   [&](const cmd::AnswerEvent& c) { Answer(_eventDialogs.front().serial, c.answer); },
                   [&](const cmd::AnswerAction&) { --_actionDialogs; },
                   // On screen the quit dialog shows the result panel; the seam only stops taking commands.
                   [&](const cmd::GoHome&) { _relays.ShowResult(); },
                   [&](const cmd::TakeTask& c) {
                       // TakeTask is also a HomeCommand, but this exact lambda wins over the
                       // generic one below. It needs its own because it starts a run, and the seed
                       // must be set before that.
                       BeginRun();
                       HomeCommands::Carry(c);
                   },
                   [&](const cmd::HomeCommand auto& c) { HomeCommands::Carry(c); },
               },
               command);
}

}  // namespace cq
