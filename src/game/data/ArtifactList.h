// Artifacts: the relics shards complete, with their attribute and crafting-skill bonuses.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "game/data/DataListObject.h"

namespace cq {

// The fields the authored row and its runtime record share (copied as they are).
struct ArtifactFields {
    std::string name;
    std::string texture;
    std::array<int, 4> playerAttributes{};
    std::array<int, 3> skillAttributes{};
    int shardRequired = 0;
    std::string title;
    std::string story;

    void Read(RowReader& reader);
};

struct ArtifactInfo : DataItemInfo, ArtifactFields {
    static constexpr std::string_view kCategory = "ArtifactInfo";
};

class ArtifactItem : public DataItem, public ArtifactFields {
public:
    using InfoType = ArtifactInfo;
    void Read(RowReader& reader);
    std::unique_ptr<DataItemInfo> GetInfo(const DataQueryCenter* center) const override;
};

class ArtifactList final : public DataListObject<ArtifactItem> {
public:
    ArtifactList() : DataListObject("ArtifactList") {}
    std::string GetClassName() const override { return std::string(ArtifactInfo::kCategory); }
};

}  // namespace cq
