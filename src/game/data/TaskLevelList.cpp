/*
 * Reads task level rows, makes runtime records from them and finds a record by its difficulty
 * number.
 */
#include "game/data/TaskLevelList.h"

namespace cq {

void TaskLevelFields::Read(RowReader& reader) {
    reader.Field("questDifficulty", questDifficulty);
    reader.Field("startDisplayLevel", startDisplayLevel);
    reader.Field("questWorld", questWorld);
    reader.Field("shardType", shardType);
    reader.Field("shardCount", shardCount);
    reader.Field("reward", reward);
}

void TaskLevelItem::Read(RowReader& reader) {
    reader.Field("key", key);
    TaskLevelFields::Read(reader);
}

std::unique_ptr<DataItemInfo> TaskLevelItem::GetInfo(const DataQueryCenter*) const {
    auto info = std::make_unique<TaskLevelItemInfo>();
    static_cast<TaskLevelFields&>(*info) = *this;
    return info;
}

// Compares the rows but returns the record at the matching index: with difficulties 1, 2, 2,
// asking for 2 gives index 1. The cast relies on GetInfo above making TaskLevelItemInfo records.
const TaskLevelItemInfo* TaskLevelList::GetLevelInfoByDiff(int diff) {
    for (int i = 0; i < Count(); ++i)
        if (_dataList[static_cast<std::size_t>(i)].questDifficulty == diff)
            return static_cast<const TaskLevelItemInfo*>(GetData(i));
    return nullptr;
}

}  // namespace cq
