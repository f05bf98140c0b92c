// The archive index: the list of archives of one content build with the content hash of each, in the
// order the packer wrote them. It travels as the entry "assetbundlemanifest" of the index archive, as
// JSON: {"archives":[{"name":"data","hash":"<32 hex digits>"}, ...]}.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/archive/Checksum.h"

namespace eng {

class ArchiveIndex final {
public:
    struct Entry {
        std::string name;
        Hash128 hash;
    };

    static constexpr std::string_view kEntryName = "assetbundlemanifest";

    // Answers none, with the reason (naming `label` and the field) in `error`, for text that is not an
    // index or that lists a name that is not a plain relative path. Names may repeat; the reader
    // decides what a repeat means.
    static std::optional<ArchiveIndex> Parse(std::string_view text, const std::string& label, std::string& error);
    std::string ToText() const;

    void Add(std::string name, Hash128 hash) { _archives.push_back({std::move(name), hash}); }
    const std::vector<Entry>& Archives() const { return _archives; }
    // The first entry of that name.
    const Entry* Find(std::string_view name) const;

private:
    std::vector<Entry> _archives;
};

}  // namespace eng
