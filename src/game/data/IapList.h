// Store purchases: the coins a purchase grants and its product id in each platform's store.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "game/data/DataListObject.h"

namespace cq {

// The fields the authored row and its runtime record share (copied as they are).
struct IapFields {
    int count = 0;
    std::string appleStoreId;
    std::string googlePlayId;

    void Read(RowReader& reader);
};

struct IapInfo : DataItemInfo, IapFields {
    static constexpr std::string_view kCategory = "IapInfo";
};

class IapItem : public DataItem, public IapFields {
public:
    using InfoType = IapInfo;
    void Read(RowReader& reader);
    std::unique_ptr<DataItemInfo> GetInfo(const DataQueryCenter* center) const override;
};

class IapList final : public DataListObject<IapItem> {
public:
    IapList() : DataListObject("IapList") {}
    std::string GetClassName() const override { return std::string(IapInfo::kCategory); }
};

}  // namespace cq
