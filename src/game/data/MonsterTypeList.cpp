/*
 * Reads a monster kind row and copies it unchanged into its runtime record; everything but the key
 * sits in the shared MonsterTypeFields base, so one assignment carries it and the query center
 * goes unused.
 */
#include "game/data/MonsterTypeList.h"

namespace cq {

void MonsterTypeFields::Read(RowReader& reader) {
    reader.Field("icon", icon);
    reader.Field("species", species);
    reader.Field("deadSfx", deadSfx);
    reader.Field("baseAttributes", baseAttributes);
    reader.Field("incrAttributes", incrAttributes);
}

void MonsterTypeItem::Read(RowReader& reader) {
    reader.Field("key", key);
    MonsterTypeFields::Read(reader);
}

std::unique_ptr<DataItemInfo> MonsterTypeItem::GetInfo(const DataQueryCenter*) const {
    auto info = std::make_unique<MonsterTypeInfo>();
    static_cast<MonsterTypeFields&>(*info) = *this;
    return info;
}

}  // namespace cq
