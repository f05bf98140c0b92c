// Reads one authored table row (a JSON object) into its Item record, field by field, and reports every
// missing, mistyped or unknown field with the file, the row and the field's path, keeping the defaults
// for what could not be read.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/data/ActionRecord.h"
#include "game/data/ContentReport.h"
#include "game/data/Pairs.h"

namespace cq {

// Names of an enumeration's values in value order (0, 1, ...), for enumerations authored by name.
// Each enumeration that tables use specialises it.
template <typename E>
struct EnumText;

class RowReader {
public:
    RowReader(const nlohmann::json& row, std::string file, std::string rowLabel, ContentReport& report,
              std::string prefix = {});

    // Reads a required field. An absent or mistyped field is a fault and leaves `out` as it was.
    // `name` must outlive the reader (field names are literals).
    template <typename T>
    void Field(std::string_view name, T& out) {
        _used.push_back(name);
        if (!_row.is_object()) return;
        auto it = _row.find(name);
        if (it == _row.end()) {
            Fail(_prefix + std::string(name), "missing");
            return;
        }
        Read(*it, out, _prefix + std::string(name));
    }

    // Reports every member of the row that no Field call asked for.
    void Finish();

    void Fail(const std::string& path, std::string what);
    const std::string& File() const { return _file; }
    const std::string& Row() const { return _rowLabel; }
    ContentReport& Report() { return _report; }

    // The row label of a table row: its key, or "#index" when it has none.
    static std::string LabelOf(const nlohmann::json& row, std::size_t index);

private:
    void Read(const nlohmann::json& j, int& out, const std::string& path);
    void Read(const nlohmann::json& j, float& out, const std::string& path);
    void Read(const nlohmann::json& j, bool& out, const std::string& path);
    void Read(const nlohmann::json& j, std::string& out, const std::string& path);
    void Read(const nlohmann::json& j, ActionRecord& out, const std::string& path);
    void Read(const nlohmann::json& j, IntIntPair& out, const std::string& path);
    void Read(const nlohmann::json& j, StrIntPair& out, const std::string& path);
    void Read(const nlohmann::json& j, StrStrPair& out, const std::string& path);
    void Read(const nlohmann::json& j, StrStrIntPair& out, const std::string& path);

    template <typename T>
    void Read(const nlohmann::json& j, std::vector<T>& out, const std::string& path) {
        if (!j.is_array()) {
            Fail(path, "expected an array, found " + Kind(j));
            return;
        }
        std::vector<T> items(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) Read(j[i], items[i], path + "[" + std::to_string(i) + "]");
        out = std::move(items);
    }

    template <typename T, std::size_t N>
    void Read(const nlohmann::json& j, std::array<T, N>& out, const std::string& path) {
        if (!j.is_array() || j.size() != N) {
            Fail(path, "expected an array of " + std::to_string(N) + ", found " + Kind(j));
            return;
        }
        for (std::size_t i = 0; i < N; ++i) Read(j[i], out[i], path + "[" + std::to_string(i) + "]");
    }

    template <typename E, std::enable_if_t<std::is_enum_v<E>, int> = 0>
    void Read(const nlohmann::json& j, E& out, const std::string& path) {
        int value = -1;
        if (ReadEnum(j, EnumText<E>::kNames.data(), static_cast<int>(EnumText<E>::kNames.size()), value, path))
            out = static_cast<E>(value);
    }

    // A nested record with its own Read(RowReader&).
    template <typename T, typename = decltype(std::declval<T&>().Read(std::declval<RowReader&>()))>
    void Read(const nlohmann::json& j, T& out, const std::string& path) {
        if (!j.is_object()) {
            Fail(path, "expected an object, found " + Kind(j));
            return;
        }
        RowReader nested(j, _file, _rowLabel, _report, path + ".");
        out.Read(nested);
        nested.Finish();
    }

    bool ReadEnum(const nlohmann::json& j, const std::string_view* names, int count, int& value,
                  const std::string& path);
    static std::string Kind(const nlohmann::json& j);

    const nlohmann::json& _row;
    std::string _file;
    std::string _rowLabel;
    ContentReport& _report;
    std::string _prefix;
    std::vector<std::string_view> _used;
};

}  // namespace cq
