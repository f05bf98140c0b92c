/*
 * Reads artifact rows and turns each into its runtime record. The fields both share sit in one
 * base struct, so a field added there and to its Read reaches the record without a change to
 * GetInfo.
 */
#include "game/data/ArtifactList.h"

namespace cq {

void ArtifactFields::Read(RowReader& reader) {
    reader.Field("name", name);
    reader.Field("texture", texture);
    reader.Field("playerAttributes", playerAttributes);
    reader.Field("skillAttributes", skillAttributes);
    reader.Field("shardRequired", shardRequired);
    reader.Field("title", title);
    reader.Field("story", story);
}

void ArtifactItem::Read(RowReader& reader) {
    reader.Field("key", key);
    ArtifactFields::Read(reader);
}

std::unique_ptr<DataItemInfo> ArtifactItem::GetInfo(const DataQueryCenter*) const {
    auto info = std::make_unique<ArtifactInfo>();
    // Assigning through the base copies just the shared fields; the key is not among them.
    static_cast<ArtifactFields&>(*info) = *this;
    return info;
}

}  // namespace cq
