/*
 * Reads checkpoint rows and copies their shared fields into the runtime records.
 */
#include "game/data/CheckpointList.h"

namespace cq {

void CheckpointFields::Read(RowReader& reader) {
    reader.Field("unlockedLevel", unlockedLevel);
}

void CheckpointItem::Read(RowReader& reader) {
    reader.Field("key", key);
    CheckpointFields::Read(reader);
}

std::unique_ptr<DataItemInfo> CheckpointItem::GetInfo(const DataQueryCenter*) const {
    auto info = std::make_unique<CheckpointInfo>();
    // The base assignment moves only the shared fields across; the row's key stays behind.
    static_cast<CheckpointFields&>(*info) = *this;
    return info;
}

}  // namespace cq
