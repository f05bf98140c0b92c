// One side of a fight: the hero or a monster. A unit wraps a character's HP, DEF and ATT, holds its skills
// for the start of a round, for attacking and for dying, the two damage shares (bleed: part of the damage
// taken that is lost again; leech: part of the damage dealt that heals) and the battle buffs on it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/battle/BattleBuff.h"
#include "game/character/AttributeCorrection.h"
#include "game/character/Character.h"
#include "game/frame/SharedEnums.h"

namespace cq {

class Inventory;
class Skill;

class BattleUnit : public std::enable_shared_from_this<BattleUnit> {
public:
    using SkillList = std::vector<std::unique_ptr<Skill>>;
    using BuffList = std::vector<std::unique_ptr<cq::BattleBuff>>;

    BattleUnit(const BattleUnit&) = delete;
    BattleUnit& operator=(const BattleUnit&) = delete;
    virtual ~BattleUnit();

    cq::Character& Character() const { return *_character; }
    cq::Inventory* Inventory() const { return _inventory; }
    void SetInventory(cq::Inventory* inventory) { _inventory = inventory; }
    const BuffList& BattleBuff() const { return _battleBuffs; }
    AttributeCorrection& Bleed() { return _bleed; }
    const AttributeCorrection& Bleed() const { return _bleed; }
    AttributeCorrection& Leech() { return _leech; }
    const AttributeCorrection& Leech() const { return _leech; }
    CharacterSpecie Specie() const { return _specie; }
    int Priority() const { return _attackPriority; }
    void SetPriority(int priority) { _attackPriority = priority; }
    bool IsAlive() const { return _character->IsAlive(); }

    virtual int GetDamage() const;
    virtual void SetAnimation(const std::string& anim, const std::string& icon, const std::string& text,
                              const std::string& effect, const std::string& sfx);
    virtual void PlayDeadSfx();
    // What a blow of `dmg` takes off this unit: nothing for no blow, else at least 1 whatever the defence.
    virtual int GetHurt(int dmg) const;
    // The unit's base attack priority, restored at the start of every round.
    virtual int GetPriority() const;
    virtual void ChangeHP(int delta);
    virtual void HPBleed(int delta);
    // Straight onto the HP, unclamped and without any event: healing by leech may go above the maximum.
    virtual void HPLeech(int delta);
    virtual void CostDurability(int durability);
    // Answers the index of the buff that now carries the effect, or -1 when it was resisted, cancelled
    // or could not be built.
    virtual int AddBattleBuff(int battleBuffId);
    // Answers the removed buff's id, or -1 for an index outside the list.
    virtual int RemoveBattleBuffAt(int idx);

    bool RemoveBattleBuff(int battleBuffId);
    bool RemoveBattleBuffOfGroup(const std::string& type);
    // One round of aging: each buff loses a round, except one added in this round; spent buffs go.
    void CostBattleBuff();

    const SkillList& GetRoundStartSkills() const { return _onRoundStart; }
    const SkillList& GetAttackSkills() const { return _onAttack; }
    const SkillList& GetDeadSkills() const { return _onDead; }

protected:
    // A unit over a character that someone else owns (the hero's of the run).
    explicit BattleUnit(cq::Character& character);
    // A unit that owns its character (a monster's).
    explicit BattleUnit(std::unique_ptr<cq::Character> character);

    std::unique_ptr<cq::Character> _ownCharacter;
    cq::Character* _character;
    int _attackPriority = 0;
    BuffList _battleBuffs;
    cq::Inventory* _inventory = nullptr;
    SkillList _onRoundStart;
    SkillList _onAttack;
    SkillList _onDead;
    AttributeCorrection _bleed;
    AttributeCorrection _leech;
    CharacterSpecie _specie = CharacterSpecie::Humanoid;

private:
    int IndexOf(const cq::BattleBuff* buff) const;
};

}  // namespace cq
