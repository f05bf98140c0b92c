/*
 * Reads shard rows field by field, key first, and copies the shared fields into a newly made
 * runtime record.
 */
#include "game/data/ShardList.h"

namespace cq {

void ShardFields::Read(RowReader& reader) {
    reader.Field("name", name);
    reader.Field("texture", texture);
    reader.Field("price", price);
}

void ShardItem::Read(RowReader& reader) {
    reader.Field("key", key);
    ShardFields::Read(reader);
}

std::unique_ptr<DataItemInfo> ShardItem::GetInfo(const DataQueryCenter*) const {
    auto info = std::make_unique<ShardInfo>();
    // Assigns only the ShardFields part; the key stays behind on the row.
    static_cast<ShardFields&>(*info) = *this;
    return info;
}

}  // namespace cq
