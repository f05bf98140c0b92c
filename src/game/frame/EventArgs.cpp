/*
 * Builds the argument records from lists of text parameters and supplies the answers a plain
 * record gives. A constructor with a fixed layout first checks the count through HasParameters,
 * then copies its strings and sends each number through ReadInt or ReadFloat, which call the two
 * parsers. Problems are logged, not thrown, so construction goes on and the affected fields keep
 * their defaults. The two array constructors skip the count check and take their size from the
 * list.
 */
#include "game/frame/EventArgs.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <locale>
#include <sstream>
#include <stdexcept>

#include "game/frame/Log.h"

namespace cq {
namespace {

// Narrows the view without copying, so the result still points into the caller's text. Text made
// only of blanks ends up empty, which both parsers refuse.
std::string_view Trim(std::string_view s) {
    // std::isspace is undefined for negative values, which a plain char may hold for non-ASCII
    // bytes; hence the cast.
    auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

}  // namespace

int EventArgs::Int(int) const { return -1; }
float EventArgs::Float(int) const { return -1.0f; }
const std::string& EventArgs::Str(int) const {
    // The method returns a reference, so the empty string has to outlive the call.
    static const std::string empty;
    return empty;
}
int EventArgs::IntLen() const { return 0; }
int EventArgs::FloatLen() const { return 0; }
int EventArgs::StrLen() const { return 0; }

bool EventArgs::ParseInt(std::string_view text, int& out) {
    std::string_view s = Trim(text);
    // std::from_chars takes a leading minus but not a plus, so the plus is removed here. The
    // second test is needed because "+-5" would then read as -5.
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        if (!s.empty() && s.front() == '-') return false;
    }
    if (s.empty()) return false;
    int value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, 10);
    // Both outcomes matter: 2147483648 sets ec because it overflows int, while "12a" parses 12 but
    // stops before the end.
    if (ec != std::errc() || end != s.data() + s.size()) return false;
    out = value;
    return true;
}

bool EventArgs::ParseFloat(std::string_view text, float& out) {
    std::string_view s = Trim(text);
    if (s.empty()) return false;
    // Content numbers use "." whatever the process locale says; the classic locale guarantees that.
    std::istringstream in{std::string(s)};
    in.imbue(std::locale::classic());
    double value = 0.0;
    in >> value;
    // Reading "1.5" runs into the end of the text and sets eof; "1.5x" stops at the x, so eof
    // stays unset and the text is refused.
    if (in.fail() || !in.eof()) return false;
    auto f = static_cast<float>(value);
    // A value that fits a double but not a float, such as 1e39, becomes infinite in the cast and
    // is refused here.
    if (!std::isfinite(f)) return false;
    out = f;
    return true;
}

bool EventArgs::HasParameters(const std::vector<std::string>& parameters, std::size_t need, std::string_view type) {
    // Surplus strings are accepted; the fixed-layout constructors simply do not read them.
    if (parameters.size() >= need) return true;
    Log::Error("{0} need {1} parameter(s) to instantiated", type, need);
    return false;
}

void EventArgs::ReadInt(const std::string& text, int& out, std::string_view type, std::size_t index) {
    if (!ParseInt(text, out)) Log::Error("{0}: parameter {1} \"{2}\" is not a 32-bit integer", type, index, text);
}

void EventArgs::ReadFloat(const std::string& text, float& out, std::string_view type, std::size_t index) {
    if (!ParseFloat(text, out)) Log::Error("{0}: parameter {1} \"{2}\" is not a number", type, index, text);
}

void EventArgs::OutOfRange(std::string_view type, int idx, std::size_t size) {
    throw std::out_of_range(eng::Format("{0}: index {1} outside its {2} value(s)", type, idx, size));
}

EventArgs1Int::EventArgs1Int(const std::vector<std::string>& parameters) {
    if (HasParameters(parameters, 1, kName)) ReadInt(parameters[0], arg, kName, 0);
}

// The zeros are in place before parsing, so args[i] exists for each string and a malformed one
// keeps its position instead of shifting the later values.
EventArgsIntArray::EventArgsIntArray(const std::vector<std::string>& parameters) : args(parameters.size(), 0) {
    for (std::size_t i = 0; i < parameters.size(); ++i) ReadInt(parameters[i], args[i], kName, i);
}

EventArgs1Str::EventArgs1Str(const std::vector<std::string>& parameters) {
    if (HasParameters(parameters, 1, kName)) str = parameters[0];
}

EventArgs1Str1Int::EventArgs1Str1Int(const std::vector<std::string>& parameters) {
    if (!HasParameters(parameters, 2, kName)) return;
    str = parameters[0];
    ReadInt(parameters[1], arg, kName, 1);
}

EventArgs1Str2Int::EventArgs1Str2Int(const std::vector<std::string>& parameters) {
    if (!HasParameters(parameters, 3, kName)) return;
    str = parameters[0];
    // The string takes position 0, so integer i comes from position 1 + i: args[1] is read from
    // parameters[2].
    for (std::size_t i = 0; i < 2; ++i) ReadInt(parameters[1 + i], args[i], kName, 1 + i);
}

EventArgs1Str4Int::EventArgs1Str4Int(const std::vector<std::string>& parameters) {
    if (!HasParameters(parameters, 5, kName)) return;
    str = parameters[0];
    for (std::size_t i = 0; i < 4; ++i) ReadInt(parameters[1 + i], args[i], kName, 1 + i);
}

EventArgs2Str1Int::EventArgs2Str1Int(const std::vector<std::string>& parameters) {
    if (!HasParameters(parameters, 3, kName)) return;
    str = {parameters[0], parameters[1]};
    ReadInt(parameters[2], arg, kName, 2);
}

EventArgs2Str2Int::EventArgs2Str2Int(const std::vector<std::string>& parameters) {
    if (!HasParameters(parameters, 4, kName)) return;
    str = {parameters[0], parameters[1]};
    // Two strings come first, so args[0] is read from parameters[2] and args[1] from
    // parameters[3].
    for (std::size_t i = 0; i < 2; ++i) ReadInt(parameters[2 + i], args[i], kName, 2 + i);
}

EventArgs3Str1Int::EventArgs3Str1Int(const std::vector<std::string>& parameters) {
    if (!HasParameters(parameters, 4, kName)) return;
    str = {parameters[0], parameters[1], parameters[2]};
    ReadInt(parameters[3], arg, kName, 3);
}

EventArgs1Float::EventArgs1Float(const std::vector<std::string>& parameters) {
    if (HasParameters(parameters, 1, kName)) ReadFloat(parameters[0], arg, kName, 0);
}

EventArgs1Float2Int::EventArgs1Float2Int(const std::vector<std::string>& parameters) {
    if (!HasParameters(parameters, 3, kName)) return;
    ReadFloat(parameters[0], arg, kName, 0);
    for (std::size_t i = 0; i < 2; ++i) ReadInt(parameters[1 + i], args[i], kName, 1 + i);
}

EventArgsFloatArray::EventArgsFloatArray(const std::vector<std::string>& parameters)
    : args(parameters.size(), 0.0f) {
    for (std::size_t i = 0; i < parameters.size(); ++i) ReadFloat(parameters[i], args[i], kName, i);
}

EventArgs1Int1Float1Str::EventArgs1Int1Float1Str(const std::vector<std::string>& parameters) {
    if (!HasParameters(parameters, 3, kName)) return;
    // The fields are filled independently: a malformed integer here does not stop the float and
    // the string from being stored.
    ReadInt(parameters[0], e0, kName, 0);
    ReadFloat(parameters[1], e1, kName, 1);
    e2 = parameters[2];
}

}  // namespace cq
