/*
 * Turns bus events into monster placement and timed rounds. A flip event stores the cell on which
 * EnterBattle then places a monster picked from a group; a tap on a monster's cell fills the
 * record queue and starts RoundTask. That task alternates between emptying the queue in
 * PlayRecords and calling Advance, which enters the next step and queues its skills, until the
 * step is None. Step, queue and unit handles are shared with the event handlers, so StopRound
 * resets them together when the floor, the level or the component goes.
 */
#include "game/battle/BattleManager.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "game/battle/EnemyUnit.h"
#include "game/battle/PlayerUnit.h"
#include "game/battle/Skill.h"
#include "game/data/DataManager.h"
#include "game/dungeon/LevelManager.h"
#include "game/dungeon/MapManager.h"
#include "game/frame/EventNames.h"
#include "game/frame/GameEventDispatcher.h"
#include "game/frame/GameManager.h"
#include "game/frame/Log.h"
#include "game/frame/RuleTime.h"
#include "game/rules/GameAction.h"

namespace cq {

namespace {

// After the run controller (100) and loot (110), before the map explores the tile (200).
constexpr int kClickPriority = 150;
// Before the run controller runs the card's flip actions (200), so a monster lands on the flipped cell.
constexpr int kFlipPriority = 150;
constexpr int kPriority = 200;
const std::string kEnterBattle = "EnterBattle";

EventDispatcher* Bus() { return GameEventDispatcher::Instance(); }

LevelManager* Run() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->LevelManager() : nullptr;
}

MapManager* Map() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->MapManager() : nullptr;
}

}  // namespace

BattleManager::BattleManager() = default;
BattleManager::~BattleManager() = default;

void BattleManager::Init(ElementPool* pool) {
    BehaviourEx::Init(pool);
    // A repeated Init must not register the handlers twice; Release empties the list, so an Init
    // after it registers them again.
    if (_listeners.Empty()) {
        _listeners.Add(EventNames::ClickCard, EventHandler::Bind<&BattleManager::BeforeTileExplored>(this), kClickPriority);
        _listeners.Add(EventNames::TileFlipped, EventHandler::Bind<&BattleManager::BeforeTileFlipped>(this), kFlipPriority);
        _listeners.Add(EventNames::EnterFloor, EventHandler::Bind<&BattleManager::OnNewFloor>(this), kPriority);
        _listeners.Add(EventNames::ExitLevel, EventHandler::Bind<&BattleManager::OnExitLevel>(this), kPriority);
    }
    GameAction::Instance().RegisterAction(
        kEnterBattle, [this](const EventArgs* args, const EventArgs*) { return EnterBattle(args); });
}

void BattleManager::Release() {
    // The round's task, the listeners and the registered action all refer to this object, so they
    // are taken down before the base class releases it.
    StopRound();
    _listeners.Clear();
    GameAction::Instance().UnregisterAction(kEnterBattle);
    _enemyList.clear();
    BehaviourEx::Release();
}

// ---- the floor's monsters ----

bool BattleManager::IsEnemyInCell(int x, int y) const {
    return std::any_of(_enemyList.begin(), _enemyList.end(),
                       [x, y](const auto& e) { return e->X() == x && e->Y() == y && e->IsAlive(); });
}

// The first pass covers the whole list, so a monster's own cell stays open even beside another
// monster. With one monster on (2,3), the cell (2,4) is at distance 1 and blocked, while the
// diagonal (3,4) is at distance 2 and free. Neither pass tests IsAlive: a monster killed in a
// round blocks until it leaves the list.
bool BattleManager::CheckBlock(int x, int y) const {
    for (const auto& e : _enemyList)
        if (e->X() == x && e->Y() == y) return false;
    return std::any_of(_enemyList.begin(), _enemyList.end(),
                       [x, y](const auto& e) { return std::abs(e->X() - x) + std::abs(e->Y() - y) == 1; });
}

// Reading resets the counter, so a second reader would get only the kills made since the first;
// KilledCnt looks without resetting.
int BattleManager::ReadKillCount() {
    const int n = _killedCnt;
    _killedCnt = 0;
    return n;
}

// The arguments carry only the group key; the position is the one stored by the last flip event.
// Answers the id of the monster picked, or null when nothing was placed.
EventArgsPtr BattleManager::EnterBattle(const EventArgs* args) {
    const std::string key = args ? args->Str(0) : std::string();
    const DataManager* data = DataManager::Instance();
    const MonsterGroupInfo* group = data ? data->GetData<MonsterGroupInfo>(data->GetId<MonsterGroupInfo>(key)) : nullptr;
    if (!group || group->group.Length() == 0) {
        Log::Error("can not place a monster on ({0}, {1}): monster group {2} {3}", _currentTileX, _currentTileY, key,
                   group ? "is empty" : "has no record");
        return nullptr;
    }
    const int monsterId = group->group.RandomPick();
    auto enemy = EnemyUnit::Create(monsterId, _currentTileX, _currentTileY);
    if (!enemy) return nullptr;
    // Listed before BeginBattle goes out, so a handler that asks this manager about the cell
    // already finds the monster.
    _enemyList.push_back(enemy);
    if (auto* bus = Bus())
        bus->Call(EventNames::BeginBattle, EventArgs4Int(enemy->X(), enemy->Y(), enemy->Character()[AttributeType::HP],
                                                         enemy->Character()[AttributeType::ATT]));
    return std::make_shared<const EventArgs1Int>(monsterId);
}

bool BattleManager::AttackInCell(int damage, int x, int y) {
    // A monster killed in a round stays listed until the round's Dead phase; it takes no further blows,
    // so its kill and dying skills are counted once, by the round.
    auto it = std::find_if(_enemyList.begin(), _enemyList.end(),
                           [x, y](const auto& e) { return e->X() == x && e->Y() == y && e->IsAlive(); });
    if (it == _enemyList.end()) return false;
    // Held here: the HP event's handlers may change the list.
    const std::shared_ptr<EnemyUnit> enemy = *it;
    // Goes straight to ChangeHP and not through GetHurt, so defence does not reduce it: 5 damage
    // is a change of -5.
    enemy->ChangeHP(-damage);
    if (!enemy->IsAlive()) RemoveDead(enemy, false);
    return true;
}

// Being in the list is what makes a death count once: a second call for the same monster finds
// nothing and changes nothing. The monster is erased before the events and ExploreCard, so
// whatever they trigger sees the floor without it.
bool BattleManager::RemoveDead(const std::shared_ptr<EnemyUnit>& enemy, bool inRound) {
    auto it = std::find(_enemyList.begin(), _enemyList.end(), enemy);
    if (it == _enemyList.end()) return false;
    _killedCnt += 1;
    _enemyList.erase(it);
    if (inRound) enemy->PlayDeadSfx();
    if (auto* bus = Bus()) {
        bus->Call(EventNames::LeftBattle, EventArgs3Int(enemy->X(), enemy->Y(), enemy->MonsterId()));
        if (inRound) bus->Call(EventNames::TasksMonsterCount, EventArgs1Int(enemy->MonsterId()));
    }
    if (MapManager* map = Map()) map->ExploreCard(enemy->X(), enemy->Y());
    return true;
}

// ---- events ----

bool BattleManager::BeforeTileExplored(const EventArgs& args) {
    // True swallows the tap and false passes it on to the handlers after this one, which explore
    // the tile.
    if (_battleStep != BattleStep::None) return true;
    const int x = args.Int(0), y = args.Int(1);
    auto it = std::find_if(_enemyList.begin(), _enemyList.end(),
                           [x, y](const auto& e) { return e->X() == x && e->Y() == y; });
    if (it == _enemyList.end()) return false;
    LevelManager* run = Run();
    PlayerUnit* heroUnit = run ? run->BattleUnit() : nullptr;
    // The round needs a shared handle, so that the hero's unit outlives the waits between skills
    // even if the run lets go of it.
    auto hero = heroUnit ? std::static_pointer_cast<PlayerUnit>(heroUnit->weak_from_this().lock()) : nullptr;
    if (!hero) {
        // The cell belongs to the monster all the same: it is never explored past it.
        Log::Error("can not fight the monster on ({0}, {1}): the run has no hero", x, y);
        return true;
    }
    // The step and the first records have to be in place before the task starts, since RoundTask
    // ends at once when the step is None.
    RoundStart(*it, hero);
    _roundTask = StartTask(RoundTask());
    return true;
}

// Here the cell is in arguments 1 and 2, not 0 and 1 as for a tap. Answering false lets the flip
// reach the run controller, whose actions place the monster on the stored cell.
bool BattleManager::BeforeTileFlipped(const EventArgs& args) {
    _currentTileX = args.Int(1);
    _currentTileY = args.Int(2);
    return false;
}

bool BattleManager::OnNewFloor(const EventArgs&) {
    // A round still running belongs to a floor that is gone.
    StopRound();
    _enemyList.clear();
    return false;
}

// Only the round ends here; the monsters stay listed until the next floor clears them.
bool BattleManager::OnExitLevel(const EventArgs&) {
    StopRound();
    return false;
}

// ---- the round ----

void BattleManager::StopRound() {
    // The nested phase tasks are this object's too.
    eng::Tasks::StopOwner(this);
    _roundTask = {};
    // While the step is anything but None, BeforeTileExplored swallows taps, so a stopped round
    // that kept its step would lock the board.
    _battleStep = BattleStep::None;
    _battleRecordList.clear();
    _battleTarget.reset();
    _hero.reset();
    _firstAttacker.reset();
    _secondAttacker.reset();
}

// A record holds a bare skill pointer; its shared sender keeps the unit, and with it the skill,
// alive while the record waits.
void BattleManager::Queue(const std::vector<std::unique_ptr<Skill>>& skills, const std::shared_ptr<BattleUnit>& sender,
                          const std::shared_ptr<BattleUnit>& receiver) {
    for (const auto& s : skills) _battleRecordList.push_back({s.get(), sender, receiver});
}

void BattleManager::RoundStart(const std::shared_ptr<EnemyUnit>& enemy, const std::shared_ptr<PlayerUnit>& hero) {
    _battleTarget = enemy;
    _hero = hero;
    _battleStep = BattleStep::RountStart;
    // Priorities are reset before the start skills play, so a change made by one of them still
    // counts in RoundAttack and is gone by the next round.
    hero->SetPriority(hero->GetPriority());
    enemy->SetPriority(enemy->GetPriority());
    Queue(hero->GetRoundStartSkills(), hero, enemy);
    Queue(enemy->GetRoundStartSkills(), enemy, hero);
}

eng::Task BattleManager::RoundTask() {
    // The step goes from RountStart through Attack, AttackBack, AfterAttack and Dead to None, with
    // the queue emptied before each move. Dying skills queued on entering Dead are therefore
    // played before the round closes.
    while (_battleStep != BattleStep::None) {
        co_await PlayRecords();
        Advance();
    }
    _battleTarget.reset();
    _hero.reset();
    _firstAttacker.reset();
    _secondAttacker.reset();
}

eng::Task BattleManager::PlayRecords() {
    while (!_battleRecordList.empty()) {
        // Taken off first and held here: a skill's events may end the round (and clear the queue).
        const BattleRecord record = _battleRecordList.front();
        _battleRecordList.pop_front();
        // The seconds a skill answers are waited out after it, the last skill included, so the
        // next step begins only when that time has passed.
        const float seconds = record.skill->Action(*record.sender, *record.receiver);
        co_await RuleSeconds(seconds);
    }
}

void BattleManager::Advance() {
    switch (_battleStep) {
    case BattleStep::RountStart: RoundAttack(); break;
    case BattleStep::Attack: RoundAttackBack(); break;
    case BattleStep::AttackBack: RoundAfterAttack(); break;
    case BattleStep::AfterAttack: RoundDead(); break;
    case BattleStep::Dead: _battleStep = BattleStep::None; break;
    case BattleStep::None: break;
    }
}

void BattleManager::RoundAttack() {
    _battleStep = BattleStep::Attack;
    // Ties go to the hero.
    const bool enemyFirst = _hero->Priority() < _battleTarget->Priority();
    _firstAttacker = enemyFirst ? std::shared_ptr<BattleUnit>(_battleTarget) : std::shared_ptr<BattleUnit>(_hero);
    _secondAttacker = enemyFirst ? std::shared_ptr<BattleUnit>(_hero) : std::shared_ptr<BattleUnit>(_battleTarget);
    Queue(_firstAttacker->GetAttackSkills(), _firstAttacker, _secondAttacker);
}

void BattleManager::RoundAttackBack() {
    _battleStep = BattleStep::AttackBack;
    // A side killed by the first attack does not strike back, but the step has already moved on,
    // so aging and the Dead step still follow.
    if (_secondAttacker->IsAlive()) Queue(_secondAttacker->GetAttackSkills(), _secondAttacker, _firstAttacker);
}

// Both sides pay durability and age their buffs even when one of them died in this round. The
// update event goes out last, when both buff lists are settled.
void BattleManager::RoundAfterAttack() {
    _battleStep = BattleStep::AfterAttack;
    _hero->CostDurability(1);
    _battleTarget->CostDurability(1);
    _hero->CostBattleBuff();
    _battleTarget->CostBattleBuff();
    if (auto* bus = Bus()) bus->Call(EventNames::UpdateBattleBuff);
}

void BattleManager::RoundDead() {
    _battleStep = BattleStep::Dead;
    if (!_hero->IsAlive()) Queue(_hero->GetDeadSkills(), _hero, _battleTarget);
    if (_battleTarget->IsAlive()) return;
    // A monster killed by other means during the round has already been counted and its cell explored.
    if (std::find(_enemyList.begin(), _enemyList.end(), _battleTarget) == _enemyList.end()) return;
    // Queued before the removal: the record's handle keeps the monster's unit alive after it
    // leaves the list, until its dying skills have played.
    Queue(_battleTarget->GetDeadSkills(), _battleTarget, _hero);
    RemoveDead(_battleTarget, true);
}

}  // namespace cq
