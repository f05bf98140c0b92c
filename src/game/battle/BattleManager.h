// The battle controller: holds the monsters of the current floor and plays the rounds. A monster is
// placed when its card turns face up; every tap on its cell plays one round in which both sides attack
// once, in priority order, with each skill played at the pace of its animation. Taps are swallowed
// while a round runs. When a monster dies its cell is explored, which pays out its card.
#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "engine/task/Task.h"
#include "game/frame/BehaviourEx.h"
#include "game/frame/BusListeners.h"
#include "game/frame/EventArgs.h"

namespace cq {

class BattleUnit;
class EnemyUnit;
class PlayerUnit;
class Skill;

class BattleManager final : public BehaviourEx {
public:
    enum class BattleStep { None = 0, RountStart = 1, Attack = 2, AttackBack = 3, AfterAttack = 4, Dead = 5 };

    // One skill use waiting to be played.
    struct BattleRecord {
        Skill* skill = nullptr;  // owned by the sender
        std::shared_ptr<BattleUnit> sender;
        std::shared_ptr<BattleUnit> receiver;
    };

    BattleManager();
    ~BattleManager() override;

    void Init(ElementPool* pool) override;
    void Release() override;

    // A living monster stands on the cell.
    bool IsEnemyInCell(int x, int y) const;
    // Whether the cell is blocked by a monster on one of its four neighbours; a monster's own cell is
    // never blocked.
    bool CheckBlock(int x, int y) const;
    // Direct damage to the monster on the cell (a bomb): a kill removes it and explores its cell, without
    // its dying skills, its death sound or a task count. False when no monster stands there.
    bool AttackInCell(int damage, int x, int y);
    // Kills since the last read.
    int ReadKillCount();
    int KilledCnt() const { return _killedCnt; }

    // The monster of the running round; none between rounds.
    EnemyUnit* CurrentTarget() const { return _battleTarget.get(); }
    BattleStep CurrentStep() const { return _battleStep; }
    const std::vector<std::shared_ptr<EnemyUnit>>& Enemies() const { return _enemyList; }

    bool BeforeTileExplored(const EventArgs& args);
    bool BeforeTileFlipped(const EventArgs& args);
    bool OnNewFloor(const EventArgs& args);
    bool OnExitLevel(const EventArgs& args);

private:
    EventArgsPtr EnterBattle(const EventArgs* args);
    void RoundStart(const std::shared_ptr<EnemyUnit>& enemy, const std::shared_ptr<PlayerUnit>& hero);
    eng::Task RoundTask();
    eng::Task PlayRecords();
    // Moves the round to its next phase, queueing that phase's skills.
    void Advance();
    void RoundAttack();
    void RoundAttackBack();
    void RoundAfterAttack();
    void RoundDead();
    void Queue(const std::vector<std::unique_ptr<Skill>>& skills, const std::shared_ptr<BattleUnit>& sender,
               const std::shared_ptr<BattleUnit>& receiver);
    // Takes a dead monster off the floor: counted, announced and its cell explored; a death in a round
    // also plays its death sound and counts for tasks. False when it had already left.
    bool RemoveDead(const std::shared_ptr<EnemyUnit>& enemy, bool inRound);
    // Ends the running round at once, with nothing left queued.
    void StopRound();

    std::vector<std::shared_ptr<EnemyUnit>> _enemyList;
    int _currentTileX = -1;
    int _currentTileY = -1;
    BattleStep _battleStep = BattleStep::None;
    std::shared_ptr<EnemyUnit> _battleTarget;
    std::shared_ptr<PlayerUnit> _hero;  // the hero's unit for the running round
    std::shared_ptr<BattleUnit> _firstAttacker;
    std::shared_ptr<BattleUnit> _secondAttacker;
    std::deque<BattleRecord> _battleRecordList;
    int _killedCnt = 0;
    eng::TaskHandle _roundTask;
    BusListeners _listeners;
};

}  // namespace cq
