/*
 * Init builds the record through the virtual GetInfo, then stamps id and key on it, replacing any
 * earlier record.
 */
#include "game/data/DataItem.h"

namespace cq {

std::unique_ptr<DataItemInfo> DataItem::GetInfo(const DataQueryCenter*) const {
    return std::make_unique<DataItemInfo>();
}

void DataItem::Init(int id, const DataQueryCenter* center) {
    _dataInfo = GetInfo(center);
    _dataInfo->id = id;
    _dataInfo->key = key;
}

}  // namespace cq
