/*
 * Reads equipment rows and copies them into runtime records without consulting another table.
 */
#include "game/data/EquipmentList.h"

namespace cq {

void EquipmentFields::Read(RowReader& reader) {
    reader.Field("icon", icon);
    reader.Field("name", name);
    reader.Field("part", part);
    reader.Field("durability", durability);
    reader.Field("effects", effects);
}

void EquipmentItem::Read(RowReader& reader) {
    reader.Field("key", key);
    EquipmentFields::Read(reader);
}

std::unique_ptr<DataItemInfo> EquipmentItem::GetInfo(const DataQueryCenter*) const {
    auto info = std::make_unique<EquipmentInfo>();
    // Copies just the shared base, so a field added to EquipmentFields reaches the record without
    // a change here.
    static_cast<EquipmentFields&>(*info) = *this;
    return info;
}

}  // namespace cq
