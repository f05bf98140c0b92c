/*
 * Turns authored level and battle buff rows into runtime records. Read fills an item from its row,
 * then GetInfo copies the shared BuffFields part in one assignment and converts the actions one by
 * one, in authored order. Neither GetInfo uses its query center.
 */
#include "game/data/LevelBuffList.h"

#include "game/data/RuleReaders.h"

namespace cq {

void BuffFields::Read(RowReader& reader) {
    reader.Field("buffname", buffname);
    reader.Field("stack", stack);
    reader.Field("type", type);
    reader.Field("priority", priority);
    reader.Field("sfx", sfx);
    reader.Field("effect", effect);
}

void LevelBuffItem::Read(RowReader& reader) {
    reader.Field("key", key);
    BuffFields::Read(reader);
    reader.Field("actions", actions);
}

std::unique_ptr<DataItemInfo> LevelBuffItem::GetInfo(const DataQueryCenter*) const {
    auto info = std::make_unique<LevelBuffInfo>();
    static_cast<BuffFields&>(*info) = *this;
    for (const auto& a : actions) info->actions.push_back(ReadLevelBuffAction(a));
    return info;
}

void BattleBuffItem::Read(RowReader& reader) {
    reader.Field("key", key);
    BuffFields::Read(reader);
    reader.Field("actions", actions);
    reader.Field("counterbuff", counterbuff);
}

std::unique_ptr<DataItemInfo> BattleBuffItem::GetInfo(const DataQueryCenter*) const {
    auto info = std::make_unique<BattleBuffInfo>();
    // Only the BuffFields base is assigned here; actions and counterbuff lie outside it and are
    // carried over below.
    static_cast<BuffFields&>(*info) = *this;
    for (const auto& a : actions) info->actions.push_back(ReadBattleBuffAction(a));
    info->counterbuffs = counterbuff;
    return info;
}

}  // namespace cq
