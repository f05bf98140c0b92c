/*
 * Reads suit rows and hands the caller newly made records holding the same SuitFields values.
 */
#include "game/data/SuitList.h"

namespace cq {

void SuitFields::Read(RowReader& reader) {
    reader.Field("name", name);
    reader.Field("attributes", attributes);
    reader.Field("icons", icons);
    reader.Field("button", button);
    reader.Field("price", price);
}

void SuitItem::Read(RowReader& reader) {
    reader.Field("key", key);
    // The qualified name is needed: a plain Read would call SuitItem::Read again without end.
    SuitFields::Read(reader);
}

std::unique_ptr<DataItemInfo> SuitItem::GetInfo(const DataQueryCenter*) const {
    auto info = std::make_unique<SuitInfo>();
    static_cast<SuitFields&>(*info) = *this;
    return info;
}

}  // namespace cq
