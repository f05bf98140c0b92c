// Shards: the pieces artifacts are completed from, and what one fetches when traded for coins.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "game/data/DataListObject.h"

namespace cq {

// The fields the authored row and its runtime record share (copied as they are).
struct ShardFields {
    std::string name;
    std::string texture;
    int price = 0;

    void Read(RowReader& reader);
};

struct ShardInfo : DataItemInfo, ShardFields {
    static constexpr std::string_view kCategory = "ShardInfo";
};

class ShardItem : public DataItem, public ShardFields {
public:
    using InfoType = ShardInfo;
    void Read(RowReader& reader);
    std::unique_ptr<DataItemInfo> GetInfo(const DataQueryCenter* center) const override;
};

class ShardList final : public DataListObject<ShardItem> {
public:
    ShardList() : DataListObject("ShardList") {}
    std::string GetClassName() const override { return std::string(ShardInfo::kCategory); }
};

}  // namespace cq
