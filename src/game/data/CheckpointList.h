// Checkpoints: the overall floor numbers from which a run may start once reached.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "game/data/DataListObject.h"

namespace cq {

// The fields the authored row and its runtime record share (copied as they are).
struct CheckpointFields {
    int unlockedLevel = 0;

    void Read(RowReader& reader);
};

struct CheckpointInfo : DataItemInfo, CheckpointFields {
    static constexpr std::string_view kCategory = "CheckpointInfo";
};

class CheckpointItem : public DataItem, public CheckpointFields {
public:
    using InfoType = CheckpointInfo;
    void Read(RowReader& reader);
    std::unique_ptr<DataItemInfo> GetInfo(const DataQueryCenter* center) const override;
};

class CheckpointList final : public DataListObject<CheckpointItem> {
public:
    CheckpointList() : DataListObject("CheckpointList") {}
    std::string GetClassName() const override { return std::string(CheckpointInfo::kCategory); }
};

}  // namespace cq
