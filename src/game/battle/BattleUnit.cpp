/*
 * Keeps a unit's HP arithmetic and its list of battle buffs. AddBattleBuff first settles counters,
 * then refills or replaces a buff of the same type, and only then creates and binds a new one.
 * CostBattleBuff ages the list and passes spent buffs to RemoveBattleBuffAt, which takes a buff
 * off the list and unbinds it. Binding and unbinding can lead back into this list, so an index
 * held across them may no longer fit.
 */
#include "game/battle/BattleUnit.h"

#include <algorithm>

#include "game/battle/Skill.h"
#include "game/data/DataManager.h"
#include "game/frame/Log.h"

namespace cq {

BattleUnit::BattleUnit(cq::Character& character) : _character(&character) {}

// _ownCharacter is declared before _character and so is initialized first; with the members
// swapped, the pointer would be read from a handle not yet set.
BattleUnit::BattleUnit(std::unique_ptr<cq::Character> character)
    : _ownCharacter(std::move(character)), _character(_ownCharacter.get()) {}

BattleUnit::~BattleUnit() = default;

int BattleUnit::GetDamage() const { return (*_character)[AttributeType::ATT]; }

void BattleUnit::SetAnimation(const std::string&, const std::string&, const std::string&, const std::string&,
                              const std::string&) {}

void BattleUnit::PlayDeadSfx() {}

// With DEF 4, a blow of 10 takes 6, a blow of 3 takes max(1, -1) = 1, and a blow of 0 takes
// nothing.
int BattleUnit::GetHurt(int dmg) const {
    if (dmg <= 0) return 0;
    return std::max(1, dmg - (*_character)[AttributeType::DEF]);
}

int BattleUnit::GetPriority() const { return 0; }

void BattleUnit::ChangeHP(int delta) {
    _character->Set(AttributeType::HP, (*_character)[AttributeType::HP] + delta);
}

// Goes through the virtual ChangeHP, so a monster's bleed raises its HP event; HPLeech writes the
// HP itself to avoid that.
void BattleUnit::HPBleed(int delta) { ChangeHP(-delta); }

void BattleUnit::HPLeech(int delta) {
    _character->Set(AttributeType::HP, (*_character)[AttributeType::HP] + delta);
}

void BattleUnit::CostDurability(int) {}

int BattleUnit::IndexOf(const cq::BattleBuff* buff) const {
    for (std::size_t i = 0; i < _battleBuffs.size(); ++i)
        if (_battleBuffs[i].get() == buff) return static_cast<int>(i);
    return -1;
}

int BattleUnit::AddBattleBuff(int battleBuffId) {
    const DataManager* data = DataManager::Instance();
    const BattleBuffInfo* info = data ? data->GetData<BattleBuffInfo>(battleBuffId) : nullptr;
    if (!info) {
        Log::Error("can not add battle buff {0}: it has no record", battleBuffId);
        return -1;
    }

    // Counters: a buff of a countered type held at a higher rank resists the new one; at the same rank
    // both go; a lower-ranked one just goes.
    for (int i = static_cast<int>(_battleBuffs.size()) - 1; i >= 0; --i) {
        // Removals raise events whose handlers may change the list; stay inside it.
        if (i >= static_cast<int>(_battleBuffs.size())) continue;
        const cq::BattleBuff& b = *_battleBuffs[static_cast<std::size_t>(i)];
        for (const std::string& countered : info->counterbuffs) {
            if (b.Info().type != countered) continue;
            // Copied because the removal below destroys the buff b refers to; the break then keeps
            // b from being read again.
            const int rank = b.Info().priority;
            if (rank > info->priority) return -1;
            RemoveBattleBuffAt(i);
            if (rank == info->priority) return -1;
            break;
        }
    }

    // The same type: a lower-ranked buff gives way, anything else is refilled up to its own stack.
    for (int i = static_cast<int>(_battleBuffs.size()) - 1; i >= 0; --i) {
        cq::BattleBuff& b = *_battleBuffs[static_cast<std::size_t>(i)];
        if (b.Info().type != info->type) continue;
        if (b.Info().priority < info->priority) {
            RemoveBattleBuffAt(i);
            break;
        }
        // A buff with a stack of 3 and 1 round left, refilled by 3, gets min(3, 4) = 3. A
        // lower-ranked newcomer refills a stronger buff in the same way.
        b.SetCost(std::min(b.Info().stack, b.Cost() + info->stack));
        return i;
    }

    std::string fault;
    auto buff = cq::BattleBuff::Create(*info, fault);
    if (!buff) {
        Log::Error("can not add battle buff {0}: {1}", info->key, fault);
        return -1;
    }
    cq::BattleBuff* added = buff.get();
    _battleBuffs.push_back(std::move(buff));
    added->Active(*this);
    // Looked up by address, since binding may have shifted the list; -1 if the buff is already
    // gone.
    return IndexOf(added);
}

int BattleUnit::RemoveBattleBuffAt(int idx) {
    if (idx < 0 || idx >= static_cast<int>(_battleBuffs.size())) return -1;
    // Moved out and erased before unbinding, so handlers see the list without it while the local
    // handle keeps it alive for Deactive and Id.
    std::unique_ptr<cq::BattleBuff> buff = std::move(_battleBuffs[static_cast<std::size_t>(idx)]);
    _battleBuffs.erase(_battleBuffs.begin() + idx);
    buff->Deactive(*this);
    return buff->Id();
}

bool BattleUnit::RemoveBattleBuff(int battleBuffId) {
    for (std::size_t i = 0; i < _battleBuffs.size(); ++i)
        if (_battleBuffs[i]->Id() == battleBuffId) return RemoveBattleBuffAt(static_cast<int>(i)) >= 0;
    return false;
}

bool BattleUnit::RemoveBattleBuffOfGroup(const std::string& type) {
    bool removed = false;
    for (int i = static_cast<int>(_battleBuffs.size()) - 1; i >= 0; --i) {
        if (i >= static_cast<int>(_battleBuffs.size())) continue;
        if (_battleBuffs[static_cast<std::size_t>(i)]->Info().type != type) continue;
        // The removal stands first in the condition; after removed, it would be skipped once one
        // buff had gone.
        removed = RemoveBattleBuffAt(i) >= 0 || removed;
    }
    return removed;
}

// A buff with 2 rounds that was just added only loses its mark at the first aging, drops to 1 at
// the second, and reaches 0 and goes at the third.
void BattleUnit::CostBattleBuff() {
    for (int i = static_cast<int>(_battleBuffs.size()) - 1; i >= 0; --i) {
        if (i >= static_cast<int>(_battleBuffs.size())) continue;
        cq::BattleBuff& b = *_battleBuffs[static_cast<std::size_t>(i)];
        if (b.JustActived()) b.ClearJustActived();
        else b.SetCost(b.Cost() - 1);
        if (b.Cost() <= 0) RemoveBattleBuffAt(i);
    }
}

}  // namespace cq
