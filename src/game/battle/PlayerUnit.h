// The hero's side of every fight of a run: the run's hero character and pack, with the basic attack.
// HP changes and equipment wear go through the run controller, so that they are clamped, shown and can
// end the run; buff changes and skill animations are announced for the dungeon screen. A buff that takes the
// hero's last hit point ends the run too.
#pragma once

#include "game/battle/BattleUnit.h"

namespace cq {

class LevelManager;

class PlayerUnit final : public BattleUnit {
public:
    explicit PlayerUnit(cq::Character& character);

    void SetAnimation(const std::string& anim, const std::string& icon, const std::string& text,
                      const std::string& effect, const std::string& sfx) override;
    int GetPriority() const override;
    void ChangeHP(int delta) override;
    void CostDurability(int durability) override;
    int AddBattleBuff(int battleBuffId) override;
    int RemoveBattleBuffAt(int idx) override;

private:
    // The run controller whose hero this is; none outside a run.
    static LevelManager* Run();
};

}  // namespace cq
