#include "game/data/TutorialList.h"

#include "game/data/LevelList.h"

namespace cq {

void TutorialItem::Read(RowReader& reader) {
    reader.Field("key", key);
    reader.Field("save", save);
    reader.Field("tutorialLevel", tutorialLevel);
    reader.Field("levelDepth", levelDepth);
}

std::unique_ptr<DataItemInfo> TutorialItem::GetInfo(const DataQueryCenter* center) const {
    auto info = std::make_unique<TutorialInfo>();
    info->save = save;
    // A step without a dungeon is not a fault, so it is not looked up (and not logged).
    info->tutorialLevel = tutorialLevel.empty() || !center ? -1 : center->GetId<LevelInfo>(tutorialLevel);
    info->levelDepth = levelDepth;
    return info;
}

}  // namespace cq
