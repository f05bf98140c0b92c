/*
 * Fills skill rows from their authored fields and makes runtime records from them. A member added
 * to SkillFields needs its own line in Read, while the copy in GetInfo picks it up by itself.
 */
#include "game/data/SkillList.h"

namespace cq {

void SkillFields::Read(RowReader& reader) {
    reader.Field("action", action);
    reader.Field("animation", animation);
    reader.Field("effect", effect);
    reader.Field("icon", icon);
    reader.Field("text", text);
    reader.Field("time", time);
    reader.Field("sfx", sfx);
    reader.Field("targetAnim", targetAnim);
    reader.Field("targetEffect", targetEffect);
    reader.Field("targetIcon", targetIcon);
    reader.Field("targetText", targetText);
    reader.Field("targetTime", targetTime);
    reader.Field("targetSfx", targetSfx);
}

void SkillItem::Read(RowReader& reader) {
    reader.Field("key", key);
    SkillFields::Read(reader);
}

std::unique_ptr<DataItemInfo> SkillItem::GetInfo(const DataQueryCenter*) const {
    auto info = std::make_unique<SkillInfo>();
    // Narrows the row to its SkillFields base, so the key and the record's own name take no part.
    static_cast<SkillFields&>(*info) = *this;
    return info;
}

}  // namespace cq
