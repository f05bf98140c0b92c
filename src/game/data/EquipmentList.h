// Equipment: the kind of piece (which decides its slot), its durability and its [HP, DEF, ATT] effects.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "game/data/DataListObject.h"
#include "game/data/EnumText.h"

namespace cq {

// The fields the authored row and its runtime record share (copied as they are).
struct EquipmentFields {
    std::string icon;
    std::string name;
    EquipType part{};
    int durability = 0;
    std::array<int, 3> effects{};

    void Read(RowReader& reader);
};

struct EquipmentInfo : DataItemInfo, EquipmentFields {
    static constexpr std::string_view kCategory = "EquipmentInfo";
};

class EquipmentItem : public DataItem, public EquipmentFields {
public:
    using InfoType = EquipmentInfo;
    void Read(RowReader& reader);
    std::unique_ptr<DataItemInfo> GetInfo(const DataQueryCenter* center) const override;
};

class EquipmentList final : public DataListObject<EquipmentItem> {
public:
    EquipmentList() : DataListObject("EquipmentList") {}
    std::string GetClassName() const override { return std::string(EquipmentInfo::kCategory); }
};

}  // namespace cq
