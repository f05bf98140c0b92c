// A monster standing on a cell of the current floor: its attributes scaled to the world and floor it
// was met on, its species, death sound and skills from its records. Its HP changes and skill animations
// are announced with its cell, for the tile that shows it.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "game/battle/BattleUnit.h"

namespace cq {

struct LevelInfo;
struct MonsterInfo;
struct MonsterTypeInfo;

class EnemyUnit final : public BattleUnit {
public:
    // The monster of row `monsterId` on cell (x, y), scaled to the current run's world and floor (no
    // scaling outside a run); none (logged) when the monster or its type has no record.
    static std::shared_ptr<EnemyUnit> Create(int monsterId, int x, int y);

    // `world` may be none: then the base attributes stand.
    EnemyUnit(const MonsterInfo& monster, const LevelInfo* world, int floor, int x, int y);

    // [HP, DEF, ATT] of a monster type met on overall floor `floor` of `world`: the base, plus the
    // type's increment per tier of the world's level-up span, plus one per step of the world's
    // per-attribute span.
    static std::array<int, 3> MonsterAttributes(const MonsterTypeInfo& type, const LevelInfo* world, int floor);

    int MonsterId() const { return _monsterId; }
    int X() const { return _x; }
    int Y() const { return _y; }

    void SetAnimation(const std::string& anim, const std::string& icon, const std::string& text,
                      const std::string& effect, const std::string& sfx) override;
    void PlayDeadSfx() override;
    int GetPriority() const override;
    void ChangeHP(int delta) override;
    // The same change, shown with the text of the skill that caused it.
    void ChangeHP(int delta, const std::string& skillText);

private:
    int _monsterId;
    int _x;
    int _y;
    std::string _deadSfx;
};

}  // namespace cq
