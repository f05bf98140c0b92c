/*
 * Reads task rows and copies them into runtime records; both sides share TaskFields, so the values
 * pass through unchanged.
 */
#include "game/data/TaskList.h"

namespace cq {

void TaskFields::Read(RowReader& reader) {
    reader.Field("questName", questName);
    reader.Field("questDes", questDes);
    reader.Field("progressMin", progressMin);
    reader.Field("progressMax", progressMax);
    reader.Field("levelDepth", levelDepth);
    reader.Field("targetType", targetType);
    reader.Field("targetId", targetId);
    reader.Field("targetImage", targetImage);
    reader.Field("targetIds", targetIds);
    reader.Field("targetCount", targetCount);
    reader.Field("rewardType", rewardType);
}

void TaskItem::Read(RowReader& reader) {
    reader.Field("key", key);
    TaskFields::Read(reader);
}

// The query center goes unused because no key is turned into an id here; targetId keeps its
// authored strings.
std::unique_ptr<DataItemInfo> TaskItem::GetInfo(const DataQueryCenter*) const {
    auto info = std::make_unique<TaskItemInfo>();
    static_cast<TaskFields&>(*info) = *this;
    return info;
}

}  // namespace cq
