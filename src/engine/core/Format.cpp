/*
 * Turns numbers, flags and strings into text after the manner of .NET format strings. FormatList
 * walks the template and hands each item's spec to FormatArg::ToString, which picks a standard
 * format (a letter and digits), a custom pattern, or the shortest text that reads back as the same
 * number. The helpers work on the magnitude, and the minus sign is added at the end. An item or
 * spec that does not fit raises no error: the item is copied as written, the spec ignored.
 */
#include "engine/core/Format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace eng {
namespace {

template <typename F>
std::string Shortest(F v, int maxDigits) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    char buf[64];
    for (int p = 1; p <= maxDigits; ++p) {
        std::snprintf(buf, sizeof buf, "%.*g", p, static_cast<double>(v));
        F back = static_cast<F>(std::strtod(buf, nullptr));
        if (back == v) break;
    }
    std::string s = buf;
    // Large and small magnitudes come out as 1e+20; write them as .NET does: 1E+20.
    auto e = s.find('e');
    if (e != std::string::npos) {
        std::string mant = s.substr(0, e);
        // The exponent is read as a number and written again with its sign and at least two
        // digits: 1e-07 becomes 1E-07.
        int exp = std::atoi(s.c_str() + e + 1);
        char eb[16];
        std::snprintf(eb, sizeof eb, "E%c%02d", exp < 0 ? '-' : '+', std::abs(exp));
        s = mant + eb;
    }
    return s;
}

// Expects digits alone, without sign or point. A comma follows a digit when the count of those
// left is a multiple of three: in 1234567, 6 are left after the 1 and 3 after the 4, giving
// 1,234,567.
std::string Group(std::string digits) {
    std::string out;
    int n = static_cast<int>(digits.size());
    for (int i = 0; i < n; ++i) {
        out += digits[static_cast<size_t>(i)];
        int left = n - 1 - i;
        if (left > 0 && left % 3 == 0) out += ',';
    }
    return out;
}

// Fixed-point text of |v| with `decimals` digits after the point, rounding half away from zero.
std::string Fixed(double v, int decimals, bool grouped) {
    char buf[512];
    double scale = std::pow(10.0, decimals);
    // Rounded before printing because printf takes exact halves to the even digit: 0.125 with two
    // decimals would print as 0.12, while here 12.5 rounds to 13 and gives 0.13.
    double r = std::round(std::fabs(v) * scale) / scale;
    std::snprintf(buf, sizeof buf, "%.*f", decimals, r);
    std::string s = buf;
    if (!grouped) return s;
    auto dot = s.find('.');
    std::string ip = s.substr(0, dot);
    std::string fp = dot == std::string::npos ? "" : s.substr(dot);
    return Group(ip) + fp;
}

bool IsNegative(const FormatArg::Value& v) {
    return std::visit([](auto x) -> bool {
        using T = decltype(x);
        // Strings, flags and unsigned values have no sign, and comparing a string with 0 would not
        // compile.
        if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, bool> ||
                      std::is_same_v<T, std::uint64_t>) return false;
        else return x < 0;
    }, v);
}

double AsDouble(const FormatArg::Value& v) {
    return std::visit([](auto x) -> double {
        using T = decltype(x);
        if constexpr (std::is_same_v<T, std::string>) return 0.0;
        else return static_cast<double>(x);
    }, v);
}

bool IsIntegral(const FormatArg::Value& v) {
    return std::holds_alternative<std::int64_t>(v) || std::holds_alternative<std::uint64_t>(v);
}

std::string IntegerDigits(const FormatArg::Value& v) {
    if (auto* u = std::get_if<std::uint64_t>(&v)) return std::to_string(*u);
    auto i = std::get<std::int64_t>(v);
    // Negated as unsigned, since the lowest int64 has no positive counterpart: it comes out as
    // 9223372036854775808.
    std::uint64_t mag = i < 0 ? 0 - static_cast<std::uint64_t>(i) : static_cast<std::uint64_t>(i);
    return std::to_string(mag);
}

// Custom numeric formats made of '0', '#', '.' and ',' (for example "00", "000", "0.00", "#,##0").
std::string Custom(const FormatArg::Value& v, std::string_view spec) {
    auto dot = spec.find('.');
    std::string_view ip = spec.substr(0, dot);
    std::string_view fp = dot == std::string_view::npos ? std::string_view{} : spec.substr(dot + 1);
    int minInt = 0;
    bool grouped = false;
    for (char c : ip) {
        if (c == '0') ++minInt;
        if (c == ',') grouped = true;
    }
    int minFrac = 0, maxFrac = 0;
    for (char c : fp) {
        if (c == '0') { ++minFrac; ++maxFrac; }
        if (c == '#') ++maxFrac;
    }
    // Whole numbers without a fraction skip the double, which cannot hold every integer above
    // 2^53: 9007199254740993 keeps its last digit.
    std::string text = IsIntegral(v) && maxFrac == 0 ? IntegerDigits(v) : Fixed(AsDouble(v), maxFrac, false);
    auto p = text.find('.');
    std::string intPart = text.substr(0, p);
    std::string fracPart = p == std::string::npos ? "" : text.substr(p + 1);
    // Only the places marked '#' lose their zeros: with "0.0#", 1.5 is first "1.50" and ends as
    // "1.5", while 2 ends as "2.0".
    while (static_cast<int>(fracPart.size()) > minFrac && !fracPart.empty() && fracPart.back() == '0')
        fracPart.pop_back();
    // Without a '0' before the point a lone zero is left out: 0.5 in "#.##" becomes ".5".
    if (intPart == "0" && minInt == 0) intPart.clear();
    while (static_cast<int>(intPart.size()) < minInt) intPart.insert(intPart.begin(), '0');
    // Follows the padding, so added zeros are grouped too: 7 in "0,000" becomes "0007", then
    // "0,007".
    if (grouped) intPart = Group(intPart);
    std::string out = intPart;
    if (!fracPart.empty()) out += "." + fracPart;
    if (out.empty()) out = "0";
    // A value rounded to nothing gets no minus: -0.004 in "0.00" gives "0.00".
    bool zero = out.find_first_not_of("0.,") == std::string::npos;
    if (IsNegative(v) && !zero) out.insert(out.begin(), '-');
    return out;
}

// An empty answer means that the kind does not suit the value, and ToString then writes its
// default text. A precision of -1 means none was given: two decimals for F, N and P, no padding
// for D and X.
std::string Standard(const FormatArg::Value& v, char kind, int precision) {
    bool neg = IsNegative(v);
    std::string out;
    switch (kind) {
    case 'D':
        if (!IsIntegral(v)) return {};
        out = IntegerDigits(v);
        while (static_cast<int>(out.size()) < precision) out.insert(out.begin(), '0');
        break;
    case 'X': {
        if (!IsIntegral(v)) return {};
        std::uint64_t bits = std::holds_alternative<std::uint64_t>(v)
            ? std::get<std::uint64_t>(v) : static_cast<std::uint64_t>(std::get<std::int64_t>(v));
        // Signed values within the 32-bit range are shown as 32 bits: -1 gives FFFFFFFF and not
        // sixteen Fs.
        if (!std::holds_alternative<std::uint64_t>(v) && std::get<std::int64_t>(v) >= INT32_MIN &&
            std::get<std::int64_t>(v) <= INT32_MAX)
            bits &= 0xffffffffu;
        char buf[32];
        std::snprintf(buf, sizeof buf, "%llX", static_cast<unsigned long long>(bits));
        out = buf;
        while (static_cast<int>(out.size()) < precision) out.insert(out.begin(), '0');
        // Returns past the sign step below, as the bits already carry the sign.
        return out;
    }
    case 'F':
        out = Fixed(AsDouble(v), precision < 0 ? 2 : precision, false);
        break;
    case 'N':
        out = Fixed(AsDouble(v), precision < 0 ? 2 : precision, true);
        break;
    case 'P':
        out = Fixed(AsDouble(v) * 100.0, precision < 0 ? 2 : precision, true) + " %";
        break;
    default:
        return {};
    }
    // Space and percent sign are in the set so that "0.00 %" also counts as zero.
    if (neg && out.find_first_not_of("0., %") != std::string::npos) out.insert(out.begin(), '-');
    return out;
}

}  // namespace

std::string ShortestText(float v) { return Shortest(v, 9); }
std::string ShortestText(double v) { return Shortest(v, 17); }

std::string FormatArg::ToString(std::string_view spec) const {
    if (auto* s = std::get_if<std::string>(&_value)) return *s;
    if (auto* b = std::get_if<bool>(&_value)) return *b ? "True" : "False";
    if (!spec.empty()) {
        // Clearing this bit turns a lower-case letter into its capital, so "d3" and "D3" are one
        // format. Characters such as '0' and '#' match no kind and go on to the custom test.
        char k = static_cast<char>(spec[0] & ~0x20);
        bool standard = (k == 'D' || k == 'X' || k == 'F' || k == 'N' || k == 'P') &&
                        spec.substr(1).find_first_not_of("0123456789") == std::string_view::npos;
        if (standard) {
            int precision = spec.size() > 1 ? std::atoi(std::string(spec.substr(1)).c_str()) : -1;
            std::string out = Standard(_value, k, precision);
            if (!out.empty()) {
                // Only hexadecimal follows the letter's case: 255 with "x4" is "00ff", with "X4"
                // "00FF".
                if (spec[0] == 'x') for (auto& c : out) c = static_cast<char>(std::tolower(c));
                return out;
            }
        } else if (spec.find_first_not_of("0#.,") == std::string_view::npos) {
            return Custom(_value, spec);
        }
    }
    if (auto* f = std::get_if<float>(&_value)) return ShortestText(*f);
    if (auto* d = std::get_if<double>(&_value)) return ShortestText(*d);
    if (IsNegative(_value)) return "-" + IntegerDigits(_value);
    return IntegerDigits(_value);
}

std::string FormatList(std::string_view fmt, const FormatArgs& args) {
    std::string out;
    out.reserve(fmt.size() + 16 * args.size());
    size_t i = 0;
    while (i < fmt.size()) {
        char c = fmt[i];
        if (c == '{' && i + 1 < fmt.size() && fmt[i + 1] == '{') { out += '{'; i += 2; continue; }
        if (c == '}' && i + 1 < fmt.size() && fmt[i + 1] == '}') { out += '}'; i += 2; continue; }
        if (c != '{') { out += c; ++i; continue; }
        size_t close = fmt.find('}', i);
        // An opening brace that is never closed ends the scan, and the rest is copied as it
        // stands.
        if (close == std::string_view::npos) { out.append(fmt.substr(i)); break; }
        std::string_view item = fmt.substr(i + 1, close - i - 1);
        std::string_view spec;
        // The spec is cut off before the comma is looked for, as it may hold commas itself: in
        // "{0:#,##0}" there is no width. "{0,-6:X2}" splits into index 0, width -6 and spec "X2",
        // and 10 becomes "0A" followed by four spaces.
        auto colon = item.find(':');
        if (colon != std::string_view::npos) { spec = item.substr(colon + 1); item = item.substr(0, colon); }
        int width = 0;
        auto comma = item.find(',');
        bool ok = true;
        if (comma != std::string_view::npos) {
            std::string w(item.substr(comma + 1));
            char* end = nullptr;
            width = static_cast<int>(std::strtol(w.c_str(), &end, 10));
            // The whole width must be a number, or the item counts as malformed.
            ok = !w.empty() && end && *end == '\0';
            item = item.substr(0, comma);
        }
        ok = ok && !item.empty() && item.find_first_not_of("0123456789 ") == std::string_view::npos;
        size_t index = ok ? static_cast<size_t>(std::strtoul(std::string(item).c_str(), nullptr, 10)) : 0;
        // With two arguments, "{2}" stays in the text as "{2}".
        if (!ok || index >= args.size()) {
            out.append(fmt.substr(i, close - i + 1));
            i = close + 1;
            continue;
        }
        std::string text = args[index].ToString(spec);
        size_t pad = static_cast<size_t>(std::abs(width));
        // Width is a minimum: longer text is not cut. A positive width aligns to the right, a
        // negative one to the left.
        if (text.size() < pad) {
            if (width > 0) text.insert(0, pad - text.size(), ' ');
            else text.append(pad - text.size(), ' ');
        }
        out += text;
        i = close + 1;
    }
    return out;
}

}  // namespace eng
