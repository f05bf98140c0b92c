/*
 * Reads store purchase rows and copies their fields unchanged into runtime records.
 */
#include "game/data/IapList.h"

namespace cq {

void IapFields::Read(RowReader& reader) {
    reader.Field("count", count);
    reader.Field("appleStoreId", appleStoreId);
    reader.Field("googlePlayId", googlePlayId);
}

void IapItem::Read(RowReader& reader) {
    reader.Field("key", key);
    IapFields::Read(reader);
}

std::unique_ptr<DataItemInfo> IapItem::GetInfo(const DataQueryCenter*) const {
    auto info = std::make_unique<IapInfo>();
    // The row's key stays behind, as it is not part of IapFields.
    static_cast<IapFields&>(*info) = *this;
    return info;
}

}  // namespace cq
