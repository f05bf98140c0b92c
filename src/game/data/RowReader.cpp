/*
 * Checks and converts the JSON values of one table row, reporting faults instead of stopping.
 * Field, in the header, finds a member and passes it to the Read overload for the target's type;
 * records and arrays recurse, growing the path as they go. A value that fails its check leaves
 * that target untouched, so defaults survive. Finish belongs after the last Field call, since it
 * compares the row's members with the names asked for.
 */
#include "game/data/RowReader.h"

#include <algorithm>
#include <cctype>
#include <limits>

namespace cq {

namespace {

// Compares without regard to case. The size test comes first so that i is in range for b as well;
// the unsigned char casts matter because tolower is undefined for most negative values.
bool SameWord(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

RowReader::RowReader(const nlohmann::json& row, std::string file, std::string rowLabel, ContentReport& report,
                     std::string prefix)
    : _row(row), _file(std::move(file)), _rowLabel(std::move(rowLabel)), _report(report),
      _prefix(std::move(prefix)) {
    // A nested prefix ends in a dot, which is cut off to name the record itself: "decks[0]."
    // becomes "decks[0]".
    if (!_row.is_object()) Fail(_prefix.empty() ? std::string() : _prefix.substr(0, _prefix.size() - 1),
                                "expected an object, found " + Kind(_row));
}

std::string RowReader::LabelOf(const nlohmann::json& row, std::size_t index) {
    if (row.is_object()) {
        auto it = row.find("key");
        if (it != row.end() && it->is_string() && !it->get_ref<const std::string&>().empty())
            return it->get<std::string>();
    }
    return "#" + std::to_string(index);
}

void RowReader::Finish() {
    // The constructor has already reported a row that is not an object, and key() throws on
    // iterators of anything else.
    if (!_row.is_object()) return;
    // Field notes a name before it looks at the value, so a mistyped member is not reported a
    // second time as unknown.
    for (auto it = _row.begin(); it != _row.end(); ++it)
        if (std::find(_used.begin(), _used.end(), it.key()) == _used.end()) Fail(_prefix + it.key(), "unknown field");
}

void RowReader::Fail(const std::string& path, std::string what) {
    _report.Add(_file, _rowLabel, path, std::move(what));
}

std::string RowReader::Kind(const nlohmann::json& j) {
    switch (j.type()) {
        case nlohmann::json::value_t::null: return "null";
        case nlohmann::json::value_t::object: return "an object";
        case nlohmann::json::value_t::array: return "an array of " + std::to_string(j.size());
        case nlohmann::json::value_t::string: return "a string";
        case nlohmann::json::value_t::boolean: return "a bool";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned: return "an integer";
        case nlohmann::json::value_t::number_float: return "a number with a fraction";
        default: return "something else";
    }
}

void RowReader::Read(const nlohmann::json& j, int& out, const std::string& path) {
    // Unsigned values are tested first because is_number_integer is true for them as well, and one
    // above the int64 range would wrap in the signed branch. 3000000000 exceeds the int maximum,
    // so it is reported and out keeps its value.
    if (j.is_number_unsigned()) {
        auto v = j.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
            Fail(path, "integer out of range");
            return;
        }
        out = static_cast<int>(v);
    } else if (j.is_number_integer()) {
        auto v = j.get<std::int64_t>();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
            Fail(path, "integer out of range");
            return;
        }
        out = static_cast<int>(v);
    } else {
        Fail(path, "expected an integer, found " + Kind(j));
    }
}

void RowReader::Read(const nlohmann::json& j, float& out, const std::string& path) {
    // Whole numbers are accepted here, so 2 reads as 2.0, while the int overload refuses 2.0.
    if (!j.is_number()) {
        Fail(path, "expected a number, found " + Kind(j));
        return;
    }
    out = j.get<float>();
}

void RowReader::Read(const nlohmann::json& j, bool& out, const std::string& path) {
    if (!j.is_boolean()) {
        Fail(path, "expected a bool, found " + Kind(j));
        return;
    }
    out = j.get<bool>();
}

void RowReader::Read(const nlohmann::json& j, std::string& out, const std::string& path) {
    if (!j.is_string()) {
        Fail(path, "expected a string, found " + Kind(j));
        return;
    }
    out = j.get<std::string>();
}

namespace {

// The pair and action records are small fixed objects; they share the nested-row reading.
struct ActionFields {
    ActionRecord& r;
    void Read(RowReader& rr) {
        rr.Field("action", r.action);
        rr.Field("parameters", r.parameters);
    }
};
template <typename P>
struct PairFields {
    P& p;
    void Read(RowReader& rr) {
        // Of the four pair records only StrStrIntPair has a type member; for the others this line
        // is compiled out, so a type in their JSON is reported as unknown.
        if constexpr (requires { p.type; }) rr.Field("type", p.type);
        rr.Field("key", p.key);
        rr.Field("val", p.val);
    }
};

}  // namespace

void RowReader::Read(const nlohmann::json& j, ActionRecord& out, const std::string& path) {
    ActionFields f{out};
    // The adapter's Read(RowReader&) selects the nested-record template, which adds the object
    // check, the longer path and Finish. Missing parameters in "actions[1]" are reported at
    // "actions[1].parameters".
    Read(j, f, path);
}
void RowReader::Read(const nlohmann::json& j, IntIntPair& out, const std::string& path) {
    PairFields<IntIntPair> f{out};
    Read(j, f, path);
}
void RowReader::Read(const nlohmann::json& j, StrIntPair& out, const std::string& path) {
    PairFields<StrIntPair> f{out};
    Read(j, f, path);
}
void RowReader::Read(const nlohmann::json& j, StrStrPair& out, const std::string& path) {
    PairFields<StrStrPair> f{out};
    Read(j, f, path);
}
void RowReader::Read(const nlohmann::json& j, StrStrIntPair& out, const std::string& path) {
    PairFields<StrStrIntPair> f{out};
    Read(j, f, path);
}

// Accepts either the value's number or its name in any letter case, and sets value only on
// success. With three names, 2 is accepted and 3 is reported as not one of 0..2.
bool RowReader::ReadEnum(const nlohmann::json& j, const std::string_view* names, int count, int& value,
                         const std::string& path) {
    std::string choices;
    for (int i = 0; i < count; ++i) choices += (i ? ", " : "") + std::string(names[i]);
    if (j.is_number_integer()) {
        auto v = j.get<std::int64_t>();
        if (v < 0 || v >= count) {
            Fail(path, "value " + std::to_string(v) + " is not one of 0.." + std::to_string(count - 1) + " (" +
                           choices + ")");
            return false;
        }
        value = static_cast<int>(v);
        return true;
    }
    if (j.is_string()) {
        const auto& s = j.get_ref<const std::string&>();
        for (int i = 0; i < count; ++i)
            if (SameWord(s, names[i])) {
                value = i;
                return true;
            }
        Fail(path, "\"" + s + "\" is not one of " + choices);
        return false;
    }
    Fail(path, "expected a name or an integer, found " + Kind(j));
    return false;
}

}  // namespace cq
