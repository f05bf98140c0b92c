/*
 * Converts the archive index between JSON text and a list of name and hash pairs, keeping the
 * order of the list both ways. Parse checks each entry before adding it and gives up at the first
 * bad one, so a caller gets a complete index or none.
 */
#include "engine/archive/ArchiveIndex.h"

#include <nlohmann/json.hpp>

#include "engine/archive/ArchivePath.h"

namespace eng {

std::optional<ArchiveIndex> ArchiveIndex::Parse(std::string_view text, const std::string& label,
                                                std::string& error) {
    // The last argument turns exceptions off: bad text comes back as a discarded value, tested
    // next.
    nlohmann::json doc = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded()) {
        error = label + ": not valid JSON";
        return std::nullopt;
    }
    if (!doc.is_object() || !doc.contains("archives") || !doc["archives"].is_array()) {
        error = label + ": field 'archives' is missing or not a list";
        return std::nullopt;
    }
    ArchiveIndex index;
    const auto& list = doc["archives"];
    for (size_t i = 0; i < list.size(); ++i) {
        const auto& e = list[i];
        std::string where = label + ": archives[" + std::to_string(i) + "]";
        if (!e.is_object() || !e.contains("name") || !e["name"].is_string()) {
            error = where + ".name is missing or not a string";
            return std::nullopt;
        }
        std::string name = e["name"].get<std::string>();
        if (!IsSafeRelativePath(name)) {
            error = where + ".name '" + name + "' is not a plain relative path";
            return std::nullopt;
        }
        if (!e.contains("hash") || !e["hash"].is_string()) {
            error = where + ".hash is missing or not a string";
            return std::nullopt;
        }
        auto hash = Hash128::Parse(e["hash"].get<std::string>());
        if (!hash) {
            error = where + ".hash is not 32 hex digits";
            return std::nullopt;
        }
        index.Add(std::move(name), *hash);
    }
    return index;
}

std::string ArchiveIndex::ToText() const {
    nlohmann::json list = nlohmann::json::array();
    // nlohmann reads a braced list of pairs that start with a string as an object, so each entry
    // becomes one with name and hash.
    for (const auto& e : _archives) list.push_back({{"name", e.name}, {"hash", e.hash.ToString()}});
    nlohmann::json doc = {{"archives", list}};
    return doc.dump(1) + "\n";
}

// The pointer refers into the list and is invalid once Add makes the vector reallocate.
const ArchiveIndex::Entry* ArchiveIndex::Find(std::string_view name) const {
    for (const auto& e : _archives)
        if (e.name == name) return &e;
    return nullptr;
}

}  // namespace eng
