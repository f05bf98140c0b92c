/*
 * Puts pieces on and takes them off slot by slot, wears them down and reports each step to the
 * registered callbacks. Equip clears an occupied slot through Unequip before filling it, and
 * ChangeDuability ends in the same Unequip once durability is used up. Lookups go through
 * WornSlot, which answers null for a bad index and an empty slot alike. Callbacks run in the
 * middle of these methods and may themselves change the slots.
 */
#include "game/character/Equipment.h"

#include <algorithm>
#include <limits>

#include "game/data/DataManager.h"
#include "game/frame/Log.h"

namespace cq {

EquipSlot Equipment::SlotOf(EquipType part) {
    switch (part) {
        case EquipType::MainHand: return EquipSlot::MainHand;
        case EquipType::OffHand:
        case EquipType::Shield: return EquipSlot::OffHand;
        case EquipType::Armor: return EquipSlot::Armor;
        case EquipType::Trinket: return EquipSlot::Trinket;
        case EquipType::Count: break;
    }
    // Reached for Count or a value outside the enum; Equip takes this answer as a refusal.
    return EquipSlot::Count;
}

const Equipment::EquipmentSlot* Equipment::WornSlot(EquipSlot slot) const {
    const int i = static_cast<int>(slot);
    if (i < 0 || i >= static_cast<int>(_slots.size())) return nullptr;
    const auto& entry = _slots[static_cast<std::size_t>(i)];
    // An entry may exist without a row, since Unequip resets only the row; that counts as empty.
    return entry && entry->info ? &*entry : nullptr;
}

Equipment::EquipmentSlot* Equipment::WornSlot(EquipSlot slot) {
    return const_cast<EquipmentSlot*>(static_cast<const Equipment&>(*this).WornSlot(slot));
}

bool Equipment::Equip(int equipId) {
    const DataManager* data = DataManager::Instance();
    const EquipmentInfo* row = data ? data->GetData<EquipmentInfo>(equipId) : nullptr;
    if (row == nullptr) {
        Log::Error("equipment: no equipment with id {0}", equipId);
        return false;
    }
    const EquipSlot slot = SlotOf(row->part);
    if (slot == EquipSlot::Count) {
        Log::Error("equipment: {0} ({1}) names no slot (part {2})", equipId, row->key, static_cast<int>(row->part));
        return false;
    }
    // Done after the row and slot checks, so a bad id leaves the worn piece on. Callbacks hear of
    // the old piece leaving before the new one arrives.
    if (WornSlot(slot) != nullptr && !Unequip(slot)) return false;
    auto& entry = _slots[static_cast<std::size_t>(slot)];
    if (!entry) entry.emplace();
    entry->info = *row;
    entry->durability = row->durability;
    _equipHandler.Invoke(slot, equipId);
    return true;
}

bool Equipment::Unequip(EquipSlot slot) {
    EquipmentSlot* worn = WornSlot(slot);
    if (worn == nullptr) return false;
    // Zeroed before the callbacks run: during them the slot still answers its row, but with
    // durability 0.
    worn->durability = 0;
    const int id = worn->info->id;
    _unequipHandler.Invoke(slot, id);
    // A callback may already have taken the piece off or put another one on.
    worn = WornSlot(slot);
    if (worn != nullptr && worn->info->id == id) worn->info.reset();
    return true;
}

void Equipment::ChangeDuability(EquipSlot slot, int cost) {
    EquipmentSlot* worn = WornSlot(slot);
    if (worn == nullptr) return;
    // Added in a wider type so that the sum can't overflow. At 8 of 10, a cost of 5 gives 10 and a
    // cost of -12 gives -4, which takes the piece off.
    const long long changed = static_cast<long long>(worn->durability) + cost;
    worn->durability = static_cast<int>(std::clamp<long long>(changed, std::numeric_limits<int>::min(),
                                                               worn->info->durability));
    const int durability = worn->durability;
    // Callbacks get the cost as requested, not the part that took effect after clamping.
    _durabilityHandler.Invoke(slot, cost, durability);
    if (durability <= 0) Unequip(slot);
}

int Equipment::GetDuraiblity(EquipSlot slot) const {
    const EquipmentSlot* worn = WornSlot(slot);
    return worn ? worn->durability : -1;
}

const EquipmentInfo* Equipment::Worn(EquipSlot slot) const {
    const EquipmentSlot* worn = WornSlot(slot);
    return worn ? &*worn->info : nullptr;
}

}  // namespace cq
