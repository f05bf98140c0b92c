// What the hero wears during a run: one piece per slot (main hand, off hand, armour, trinket), each with a
// durability that wears down and makes the piece come off at zero. Callbacks are told of every piece put
// on or taken off and of every durability change.
#pragma once

#include <array>
#include <optional>

#include "game/character/Delegate.h"
#include "game/data/EquipmentList.h"
#include "game/frame/Model.h"
#include "game/frame/SharedEnums.h"

namespace cq {

class Equipment : public Model {
public:
    // (slot, equipment id)
    using SlotHandler = Delegate<EquipSlot, int>;
    // (slot, change, durability afterwards)
    using DurabilityHandler = Delegate<EquipSlot, int, int>;

    struct EquipmentSlot {
        // A copy of the row worn, so the slot stays sound whatever happens to the tables; none when empty.
        std::optional<EquipmentInfo> info;
        int durability = 0;
    };

    // The slot a kind of piece goes into: a shield and an off-hand weapon share the off hand.
    static EquipSlot SlotOf(EquipType part);

    // Puts the piece on at full durability, taking off whatever its slot held first. False when there is
    // no such equipment row.
    bool Equip(int equipId);
    // Takes the piece off (its durability drops to 0 first); false when the slot is empty.
    bool Unequip(EquipSlot slot);
    // Signed: a negative cost wears, a positive one repairs up to the row's durability. The change is
    // reported even when it changed nothing; at 0 or below the piece comes off.
    void ChangeDuability(EquipSlot slot, int cost);
    // -1 when nothing is worn there.
    int GetDuraiblity(EquipSlot slot) const;
    // The row worn in the slot, or none.
    const EquipmentInfo* Worn(EquipSlot slot) const;

    void RegisterEquipHandler(const SlotHandler& handler) { _equipHandler.Add(handler); }
    void UnregisterEquipHandler(const SlotHandler& handler) { _equipHandler.Remove(handler); }
    void RegisterUnequipHandler(const SlotHandler& handler) { _unequipHandler.Add(handler); }
    void UnregisterUnequipHandler(const SlotHandler& handler) { _unequipHandler.Remove(handler); }
    void RegisterDurabilityHandler(const DurabilityHandler& handler) { _durabilityHandler.Add(handler); }
    void UnregisterDurabilityHandler(const DurabilityHandler& handler) { _durabilityHandler.Remove(handler); }

private:
    // The worn slot, or none for an empty slot or an index outside the four.
    EquipmentSlot* WornSlot(EquipSlot slot);
    const EquipmentSlot* WornSlot(EquipSlot slot) const;

    std::array<std::optional<EquipmentSlot>, 4> _slots;
    MulticastDelegate<EquipSlot, int> _equipHandler;
    MulticastDelegate<EquipSlot, int> _unequipHandler;
    MulticastDelegate<EquipSlot, int, int> _durabilityHandler;
};

}  // namespace cq
