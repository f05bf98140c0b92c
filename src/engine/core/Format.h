// Composite formatting in the style the game's texts and log lines are written in:
// "{0}", "{1:00}", "{2,-6}", "{3:F2}", "{{" and "}}". Bools print as True/False.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace eng {

class FormatArg {
public:
    using Value = std::variant<std::int64_t, std::uint64_t, float, double, bool, std::string>;

    FormatArg(bool v) : _value(v) {}
    FormatArg(float v) : _value(v) {}
    FormatArg(double v) : _value(v) {}
    FormatArg(const char* v) : _value(std::string(v ? v : "")) {}
    FormatArg(std::string_view v) : _value(std::string(v)) {}
    FormatArg(const std::string& v) : _value(v) {}
    FormatArg(std::string&& v) : _value(std::move(v)) {}
    template <typename T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>, int> = 0>
    FormatArg(T v) {
        if constexpr (std::is_signed_v<T>) _value = static_cast<std::int64_t>(v);
        else _value = static_cast<std::uint64_t>(v);
    }
    template <typename T, std::enable_if_t<std::is_enum_v<T>, int> = 0>
    FormatArg(T v) : FormatArg(static_cast<std::underlying_type_t<T>>(v)) {}

    const Value& Get() const { return _value; }
    // The text of the value under a format item's format string ("" for the default form).
    std::string ToString(std::string_view spec) const;

private:
    Value _value;
};

using FormatArgs = std::vector<FormatArg>;

// Expands the format items of `fmt`. An item whose index has no argument, or a malformed item, is copied
// through as written so that a faulty text never loses the rest of the message.
std::string FormatList(std::string_view fmt, const FormatArgs& args);

template <typename... A>
std::string Format(std::string_view fmt, A&&... args) {
    return FormatList(fmt, FormatArgs{FormatArg(std::forward<A>(args))...});
}

// Shortest decimal text that reads back as the same value ("0.1", "1.5", "2").
std::string ShortestText(float v);
std::string ShortestText(double v);

}  // namespace eng
