/*
 * Reads layer rows and copies their cost and time fields into runtime records as they are.
 */
#include "game/data/LayerList.h"

namespace cq {

void LayerFields::Read(RowReader& reader) {
    reader.Field("cost", cost);
    reader.Field("time", time);
    reader.Field("speedupCost", speedupCost);
    reader.Field("gridCost", gridCost);
    reader.Field("gridTime", gridTime);
    reader.Field("gridSpeedupCost", gridSpeedupCost);
}

void LayerItem::Read(RowReader& reader) {
    reader.Field("key", key);
    LayerFields::Read(reader);
}

std::unique_ptr<DataItemInfo> LayerItem::GetInfo(const DataQueryCenter*) const {
    auto info = std::make_unique<LayerInfo>();
    // The cast limits the assignment to LayerFields, leaving the record's DataItemInfo part as
    // constructed.
    static_cast<LayerFields&>(*info) = *this;
    return info;
}

}  // namespace cq
