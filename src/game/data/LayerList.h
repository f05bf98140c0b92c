// Home floors: what building a floor and cleaning up its rooms costs in coins and time.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "game/data/DataListObject.h"

namespace cq {

// The fields the authored row and its runtime record share (copied as they are).
struct LayerFields {
    int cost = 0;
    int time = 0;
    int speedupCost = 0;
    int gridCost = 0;
    int gridTime = 0;
    int gridSpeedupCost = 0;

    void Read(RowReader& reader);
};

struct LayerInfo : DataItemInfo, LayerFields {
    static constexpr std::string_view kCategory = "LayerInfo";
};

class LayerItem : public DataItem, public LayerFields {
public:
    using InfoType = LayerInfo;
    void Read(RowReader& reader);
    std::unique_ptr<DataItemInfo> GetInfo(const DataQueryCenter* center) const override;
};

class LayerList final : public DataListObject<LayerItem> {
public:
    LayerList() : DataListObject("LayerList") {}
    std::string GetClassName() const override { return std::string(LayerInfo::kCategory); }
};

}  // namespace cq
