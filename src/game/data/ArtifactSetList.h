// Artifact sets: the artifacts one shard kind builds, the starting floor a complete set offers and the
// hero it unlocks.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/data/DataListObject.h"

namespace cq {

struct ArtifactSetInfo : DataItemInfo {
    static constexpr std::string_view kCategory = "ArtifactSetInfo";
    std::string name;
    int shard = -1;                      // shard id
    std::vector<std::string> artifacts;  // artifact keys
    int portalLevel = 0;
    int player = -1;                     // hero id
};

class ArtifactSetItem : public DataItem {
public:
    using InfoType = ArtifactSetInfo;
    std::string name;
    std::string shard;
    std::vector<std::string> artifacts;
    int portalLevel = 0;
    std::string player;

    void Read(RowReader& reader);
    std::unique_ptr<DataItemInfo> GetInfo(const DataQueryCenter* center) const override;
};

class ArtifactSetList final : public DataListObject<ArtifactSetItem> {
public:
    ArtifactSetList() : DataListObject("ArtifactSetList") {}
    std::string GetClassName() const override { return std::string(ArtifactSetInfo::kCategory); }
};

}  // namespace cq
