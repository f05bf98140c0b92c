// Hero suits: the outfit levels bought for a run, with their [HP, DEF, ATT] bonus and looks.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "game/data/DataListObject.h"

namespace cq {

// The fields the authored row and its runtime record share (copied as they are).
struct SuitFields {
    std::string name;
    std::array<int, 3> attributes{};
    std::vector<std::string> icons;
    std::string button;
    int price = 0;

    void Read(RowReader& reader);
};

struct SuitInfo : DataItemInfo, SuitFields {
    static constexpr std::string_view kCategory = "SuitInfo";
};

class SuitItem : public DataItem, public SuitFields {
public:
    using InfoType = SuitInfo;
    void Read(RowReader& reader);
    std::unique_ptr<DataItemInfo> GetInfo(const DataQueryCenter* center) const override;
};

class SuitList final : public DataListObject<SuitItem> {
public:
    SuitList() : DataListObject("SuitList") {}
    std::string GetClassName() const override { return std::string(SuitInfo::kCategory); }
};

}  // namespace cq
