/*
 * Reads artifact set rows and turns each into a runtime record, in which the shard and hero keys
 * have become ids while the artifacts stay keys.
 */
#include "game/data/ArtifactSetList.h"

#include "game/data/HeroList.h"
#include "game/data/ShardList.h"

namespace cq {

void ArtifactSetItem::Read(RowReader& reader) {
    reader.Field("key", key);
    reader.Field("name", name);
    reader.Field("shard", shard);
    reader.Field("artifacts", artifacts);
    reader.Field("portalLevel", portalLevel);
    reader.Field("player", player);
}

std::unique_ptr<DataItemInfo> ArtifactSetItem::GetInfo(const DataQueryCenter* center) const {
    auto info = std::make_unique<ArtifactSetInfo>();
    info->name = name;
    // Without a query center no key can be looked up, and the id stays -1, the record's own
    // default.
    info->shard = center ? center->GetId<ShardInfo>(shard) : -1;
    info->artifacts = artifacts;
    info->portalLevel = portalLevel;
    info->player = center ? center->GetId<HeroInfo>(player) : -1;
    return info;
}

}  // namespace cq
