// The argument records carried by bus events and by the rules engine's conditions and actions: small
// records answering indexed questions for integers, floats and strings. A record answers the base values
// (-1, -1.0, "") for the kinds it does not hold.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Format.h"

namespace cq {

// Also serves by itself as the record of an event without data. Callers ask by kind and zero-based
// index, and a record overrides only the kinds it holds. The length tells a kind that is absent
// from a stored value: Int gives -1 in both cases, but IntLen is 0 only when there is no integer.
class EventArgs {
public:
    // Every record declares its own kName, which hides this one. It is a static constant, not a
    // virtual method, so the shared helpers cannot find it through the object and take it as their
    // type argument.
    static constexpr std::string_view kName = "EventArgs";

    EventArgs() = default;
    // Copying a derived record into a plain EventArgs drops its values. Use Clone to copy through
    // a base reference.
    EventArgs(const EventArgs&) = default;
    EventArgs& operator=(const EventArgs&) = default;
    virtual ~EventArgs() = default;

    virtual int Int(int idx) const;
    virtual float Float(int idx) const;
    // The reference points into the record, or to a shared empty string in the base version, so
    // copy the text if it must outlive the record.
    virtual const std::string& Str(int idx) const;
    virtual int IntLen() const;
    virtual int FloatLen() const;
    virtual int StrLen() const;
    // A copy of the same kind and values, for a record passed on after its dispatch has ended.
    virtual std::shared_ptr<const EventArgs> Clone() const { return std::make_shared<EventArgs>(*this); }

    // Decimal 32-bit integer, optional sign, surrounding blanks allowed; false (and `out` untouched) otherwise.
    static bool ParseInt(std::string_view text, int& out);
    // Decimal number with "." as separator, stored with float precision; false (and `out` untouched) otherwise.
    static bool ParseFloat(std::string_view text, float& out);

protected:
    // Logs the "need N parameter(s)" error when fewer strings than `need` were given.
    static bool HasParameters(const std::vector<std::string>& parameters, std::size_t need, std::string_view type);
    // Parse one parameter into `out`; a malformed one is logged with the record's name and keeps `out`.
    static void ReadInt(const std::string& text, int& out, std::string_view type, std::size_t index);
    static void ReadFloat(const std::string& text, float& out, std::string_view type, std::size_t index);

    // Indexing an array with a slot it does not have is a programming fault: it throws std::out_of_range.
    template <typename T, std::size_t N>
    static const T& At(const std::array<T, N>& a, int idx, std::string_view type) {
        // The sign is tested first, so the cast only sees non-negative values. With N = 2, indices
        // 0 and 1 pass, while -1 and 2 throw.
        if (idx < 0 || static_cast<std::size_t>(idx) >= N) OutOfRange(type, idx, N);
        return a[static_cast<std::size_t>(idx)];
    }
    template <typename T>
    static const T& At(const std::vector<T>& a, int idx, std::string_view type) {
        // The limit is the vector's current size, so an empty array record throws for every index,
        // 0 included.
        if (idx < 0 || static_cast<std::size_t>(idx) >= a.size()) OutOfRange(type, idx, a.size());
        return a[static_cast<std::size_t>(idx)];
    }
    // Being noreturn, it tells the compiler that At never reaches the element access after a bad
    // index.
    [[noreturn]] static void OutOfRange(std::string_view type, int idx, std::size_t size);
};

// Records shared by several owners (parsed actions, results of the rules engine).
using EventArgsPtr = std::shared_ptr<const EventArgs>;

// ---- integers ----

class EventArgs1Int final : public EventArgs {
public:
    static constexpr std::string_view kName = "EventArgs1Int";
    // Stays 0 when the strings are too few or the text is malformed, so a failed parse answers 0
    // and not the base's -1.
    int arg = 0;

    EventArgs1Int() = default;
    explicit EventArgs1Int(int a) : arg(a) {}
    // Reads the first string only: {"12"} gives 12, {"x"} logs an error and leaves 0.
    explicit EventArgs1Int(const std::vector<std::string>& parameters);

    // The index is ignored, so Int(5) answers the same as Int(0). Records that keep integers in an
    // array throw instead.
    int Int(int) const override { return arg; }
    int IntLen() const override { return 1; }
    // A new record type needs this override too: the inherited version would build a plain
    // EventArgs and lose the values.
    EventArgsPtr Clone() const override { return std::make_shared<EventArgs1Int>(*this); }
};

// EventArgs2Int ... EventArgs6Int: N integers in one fixed array.
template <std::size_t N>
class EventArgsNInt final : public EventArgs {
public:
    // Chosen from N at compile time. A size outside 2 to 5 falls through to the last name, so
    // adding one means adding a branch here, or its log messages will carry the wrong name.
    static constexpr std::string_view kName =
        N == 2 ? "EventArgs2Int" : N == 3 ? "EventArgs3Int" : N == 4 ? "EventArgs4Int"
        : N == 5 ? "EventArgs5Int" : "EventArgs6Int";
    std::array<int, N> arg{};

    EventArgsNInt() = default;
    // Takes part only for exactly N values convertible to int, which leaves a single vector of
    // strings to the constructor below. The casts are needed because braces refuse narrowing:
    // EventArgs2Int(1, 2.9) stores 1 and 2.
    template <typename... I, std::enable_if_t<sizeof...(I) == N && (std::is_convertible_v<I, int> && ...), int> = 0>
    explicit EventArgsNInt(I... values) : arg{static_cast<int>(values)...} {}
    // A short list leaves all slots at 0, but malformed text affects only its own slot: {"1", "x",
    // "3"} for EventArgs3Int logs parameter 1 and stores 1, 0, 3.
    explicit EventArgsNInt(const std::vector<std::string>& parameters) {
        if (!HasParameters(parameters, N, kName)) return;
        for (std::size_t i = 0; i < N; ++i) ReadInt(parameters[i], arg[i], kName, i);
    }

    int Int(int idx) const override { return At(arg, idx, kName); }
    int IntLen() const override { return static_cast<int>(N); }
    EventArgsPtr Clone() const override { return std::make_shared<EventArgsNInt>(*this); }
};

using EventArgs2Int = EventArgsNInt<2>;
using EventArgs3Int = EventArgsNInt<3>;
using EventArgs4Int = EventArgsNInt<4>;
using EventArgs5Int = EventArgsNInt<5>;
using EventArgs6Int = EventArgsNInt<6>;

// Holds as many integers as it is given, including none, so the valid indices differ from record
// to record and callers should consult IntLen first.
class EventArgsIntArray final : public EventArgs {
public:
    static constexpr std::string_view kName = "EventArgsIntArray";
    std::vector<int> args;

    EventArgsIntArray() = default;
    // Taken by value and moved, so a caller handing over a temporary pays for no copy of the
    // elements.
    explicit EventArgsIntArray(std::vector<int> values) : args(std::move(values)) {}
    // Each string parsed as an integer; a malformed one is logged and reads 0.
    explicit EventArgsIntArray(const std::vector<std::string>& parameters);
    // Any other numbers, converted as by static_cast.
    template <typename T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, int>, int> = 0>
    explicit EventArgsIntArray(const std::vector<T>& values) {
        // T cannot be int, which the condition excludes in favour of the constructor above, nor
        // std::string, which is not arithmetic.
        args.reserve(values.size());
        // Fractions are cut toward zero: 2.9 becomes 2 and -2.9 becomes -2.
        for (T v : values) args.push_back(static_cast<int>(v));
    }

    int Int(int idx) const override { return At(args, idx, kName); }
    int IntLen() const override { return static_cast<int>(args.size()); }
    EventArgsPtr Clone() const override { return std::make_shared<EventArgsIntArray>(*this); }
};

// ---- strings ----

class EventArgs1Str final : public EventArgs {
public:
    static constexpr std::string_view kName = "EventArgs1Str";
    std::string str;

    EventArgs1Str() = default;
    explicit EventArgs1Str(std::string s) : str(std::move(s)) {}
    // Constructing a std::string from a null pointer is undefined, so null is turned into an empty
    // string first.
    explicit EventArgs1Str(const char* s) : str(s ? s : "") {}
    // The text is stored as it stands. Unlike numbers, strings are not trimmed, so " a " keeps its
    // blanks.
    explicit EventArgs1Str(const std::vector<std::string>& parameters);

    const std::string& Str(int) const override { return str; }
    int StrLen() const override { return 1; }
    EventArgsPtr Clone() const override { return std::make_shared<EventArgs1Str>(*this); }
};

// EventArgs2Str ... EventArgs4Str: N strings in one fixed array.
template <std::size_t N>
class EventArgsNStr final : public EventArgs {
public:
    // Any N other than 2 or 3 gets the last name.
    static constexpr std::string_view kName = N == 2 ? "EventArgs2Str" : N == 3 ? "EventArgs3Str" : "EventArgs4Str";
    std::array<std::string, N> str{};

    EventArgsNStr() = default;
    // Requiring N arguments keeps this forwarding constructor away from copies and from the vector
    // constructor, which both take one argument. Forwarding lets temporaries be moved into the
    // array.
    template <typename... S,
              std::enable_if_t<sizeof...(S) == N && (std::is_convertible_v<S, std::string> && ...), int> = 0>
    explicit EventArgsNStr(S&&... values) : str{std::string(std::forward<S>(values))...} {}
    explicit EventArgsNStr(const std::vector<std::string>& parameters) {
        if (!HasParameters(parameters, N, kName)) return;
        // No text is malformed for a string slot, so once the count is right every slot is filled,
        // and an empty string counts as a value.
        for (std::size_t i = 0; i < N; ++i) str[i] = parameters[i];
    }

    const std::string& Str(int idx) const override { return At(str, idx, kName); }
    int StrLen() const override { return static_cast<int>(N); }
    EventArgsPtr Clone() const override { return std::make_shared<EventArgsNStr>(*this); }
};

using EventArgs2Str = EventArgsNStr<2>;
using EventArgs3Str = EventArgsNStr<3>;
using EventArgs4Str = EventArgsNStr<4>;

// Holds any number of strings, so StrLen has to be asked before indexing; an empty record throws
// even for index 0.
class EventArgsStrArray final : public EventArgs {
public:
    static constexpr std::string_view kName = "EventArgsStrArray";
    std::vector<std::string> args;

    EventArgsStrArray() = default;
    // Strings need no parsing, so this one constructor serves both parameter lists and ready
    // values, without a count check.
    explicit EventArgsStrArray(std::vector<std::string> parameters) : args(std::move(parameters)) {}
    // Any other values, in their text form (numbers as the composite formatter writes them).
    template <typename T, std::enable_if_t<!std::is_same_v<T, std::string>, int> = 0>
    explicit EventArgsStrArray(const std::vector<T>& values) {
        args.reserve(values.size());
        // Each value goes through the formatter's argument wrapper with an empty format, so T must
        // be a type that FormatArg can be built from.
        for (const T& v : values) args.push_back(eng::FormatArg(v).ToString(""));
    }

    const std::string& Str(int idx) const override { return At(args, idx, kName); }
    int StrLen() const override { return static_cast<int>(args.size()); }
    EventArgsPtr Clone() const override { return std::make_shared<EventArgsStrArray>(*this); }
};

// ---- strings and integers (strings first, then integers, as the names say) ----

class EventArgs1Str1Int final : public EventArgs {
public:
    static constexpr std::string_view kName = "EventArgs1Str1Int";
    std::string str;
    int arg = 0;

    EventArgs1Str1Int() = default;
    EventArgs1Str1Int(std::string s, int a) : str(std::move(s)), arg(a) {}
    // The string comes first: {"gold", "3"} gives Str(0) "gold" and Int(0) 3. Given only {"gold"},
    // the record keeps an empty string and 0, because the count is checked before anything is
    // stored.
    explicit EventArgs1Str1Int(const std::vector<std::string>& parameters);

    int Int(int) const override { return arg; }
    const std::string& Str(int) const override { return str; }
    int IntLen() const override { return 1; }
    int StrLen() const override { return 1; }
    EventArgsPtr Clone() const override { return std::make_shared<EventArgs1Str1Int>(*this); }
};

// Each kind has its own indices starting at 0. From {"a", "7", "9"}, Int(0) is 7, although a parse
// error in it would be logged as parameter 1, its position in the list.
class EventArgs1Str2Int final : public EventArgs {
public:
    static constexpr std::string_view kName = "EventArgs1Str2Int";
    std::string str;
    std::array<int, 2> args{};

    EventArgs1Str2Int() = default;
    EventArgs1Str2Int(std::string s, int a0, int a1) : str(std::move(s)), args{a0, a1} {}
    explicit EventArgs1Str2Int(const std::vector<std::string>& parameters);

    // Only the integer index is checked: Int(2) throws, while Str(2) still answers the single
    // string.
    int Int(int idx) const override { return At(args, idx, kName); }
    const std::string& Str(int) const override { return str; }
    int IntLen() const override { return 2; }
    int StrLen() const override { return 1; }
    EventArgsPtr Clone() const override { return std::make_shared<EventArgs1Str2Int>(*this); }
};

class EventArgs1Str4Int final : public EventArgs {
public:
    static constexpr std::string_view kName = "EventArgs1Str4Int";
    std::string str;
    // Starts as zeros, which show through where parsing fails: {"a", "1", "x", "3", "4"} logs
    // parameter 2 and leaves 1, 0, 3, 4.
    std::array<int, 4> args{};

    EventArgs1Str4Int() = default;
    EventArgs1Str4Int(std::string s, int a0, int a1, int a2, int a3) : str(std::move(s)), args{a0, a1, a2, a3} {}
    explicit EventArgs1Str4Int(const std::vector<std::string>& parameters);

    int Int(int idx) const override { return At(args, idx, kName); }
    const std::string& Str(int) const override { return str; }
    int IntLen() const override { return 4; }
    int StrLen() const override { return 1; }
    EventArgsPtr Clone() const override { return std::make_shared<EventArgs1Str4Int>(*this); }
};

class EventArgs2Str1Int final : public EventArgs {
public:
    static constexpr std::string_view kName = "EventArgs2Str1Int";
    std::array<std::string, 2> str{};
    int arg = 0;

    EventArgs2Str1Int() = default;
    // The strings are taken by value and moved into the array, so the caller's temporaries are not
    // copied again.
    EventArgs2Str1Int(std::string s0, std::string s1, int a) : str{std::move(s0), std::move(s1)}, arg(a) {}
    // The integer is the third string: {"a", "b", "7"} gives Int(0) 7.
    explicit EventArgs2Str1Int(const std::vector<std::string>& parameters);

    int Int(int) const override { return arg; }
    // Accepts 0 and 1 only, in contrast to Int above, which answers for any index.
    const std::string& Str(int idx) const override { return At(str, idx, kName); }
    int IntLen() const override { return 1; }
    int StrLen() const override { return 2; }
    EventArgsPtr Clone() const override { return std::make_shared<EventArgs2Str1Int>(*this); }
};

class EventArgs2Str2Int final : public EventArgs {
public:
    static constexpr std::string_view kName = "EventArgs2Str2Int";
    std::array<std::string, 2> str{};
    std::array<int, 2> args{};

    EventArgs2Str2Int() = default;
    EventArgs2Str2Int(std::string s0, std::string s1, int a0, int a1)
        : str{std::move(s0), std::move(s1)}, args{a0, a1} {}
    explicit EventArgs2Str2Int(const std::vector<std::string>& parameters);

    // Both kinds are checked against a size of 2 under the same name, so the exception text for a
    // bad index does not reveal whether Int or Str was asked.
    int Int(int idx) const override { return At(args, idx, kName); }
    const std::string& Str(int idx) const override { return At(str, idx, kName); }
    int IntLen() const override { return 2; }
    int StrLen() const override { return 2; }
    EventArgsPtr Clone() const override { return std::make_shared<EventArgs2Str2Int>(*this); }
};

class EventArgs3Str1Int final : public EventArgs {
public:
    static constexpr std::string_view kName = "EventArgs3Str1Int";
    std::array<std::string, 3> str{};
    int arg = 0;

    EventArgs3Str1Int() = default;
    EventArgs3Str1Int(std::string s0, std::string s1, std::string s2, int a)
        : str{std::move(s0), std::move(s1), std::move(s2)}, arg(a) {}
    // Needs four strings, the integer last: {"a", "b", "c", "5"} gives Int(0) 5.
    explicit EventArgs3Str1Int(const std::vector<std::string>& parameters);

    int Int(int) const override { return arg; }
    const std::string& Str(int idx) const override { return At(str, idx, kName); }
    int IntLen() const override { return 1; }
    // The lengths describe the layout, not what was filled: a record built from too few strings
    // still answers 3 here, with empty strings behind it.
    int StrLen() const override { return 3; }
    EventArgsPtr Clone() const override { return std::make_shared<EventArgs3Str1Int>(*this); }
};

// ---- floats ----

class EventArgs1Float final : public EventArgs {
public:
    static constexpr std::string_view kName = "EventArgs1Float";
    float arg = 0.0f;

    EventArgs1Float() = default;
    explicit EventArgs1Float(float a) : arg(a) {}
    // The decimal separator must be a point: {"0.5"} gives 0.5, while {"0,5"} is logged and leaves
    // 0.
    explicit EventArgs1Float(const std::vector<std::string>& parameters);

    float Float(int) const override { return arg; }
    int FloatLen() const override { return 1; }
    EventArgsPtr Clone() const override { return std::make_shared<EventArgs1Float>(*this); }
};

// The float leads the parameter list: {"0.5", "2", "3"} gives Float(0) 0.5, Int(0) 2 and Int(1) 3.
class EventArgs1Float2Int final : public EventArgs {
public:
    static constexpr std::string_view kName = "EventArgs1Float2Int";
    float arg = 0.0f;
    std::array<int, 2> args{};

    EventArgs1Float2Int() = default;
    EventArgs1Float2Int(float f, int a0, int a1) : arg(f), args{a0, a1} {}
    explicit EventArgs1Float2Int(const std::vector<std::string>& parameters);

    int Int(int idx) const override { return At(args, idx, kName); }
    // Ignores the index, whereas Int above throws for anything but 0 and 1.
    float Float(int) const override { return arg; }
    int IntLen() const override { return 2; }
    int FloatLen() const override { return 1; }
    EventArgsPtr Clone() const override { return std::make_shared<EventArgs1Float2Int>(*this); }
};

// EventArgs2Float and EventArgs3Float: N floats in one fixed array.
template <std::size_t N>
class EventArgsNFloat final : public EventArgs {
public:
    // Any N other than 2 gets the last name, so a further size needs a branch of its own.
    static constexpr std::string_view kName = N == 2 ? "EventArgs2Float" : "EventArgs3Float";
    std::array<float, N> args{};

    EventArgsNFloat() = default;
    // The casts let callers pass doubles or integers. Without them a double argument would be
    // refused as narrowing inside the braces.
    template <typename... F, std::enable_if_t<sizeof...(F) == N && (std::is_convertible_v<F, float> && ...), int> = 0>
    explicit EventArgsNFloat(F... values) : args{static_cast<float>(values)...} {}
    explicit EventArgsNFloat(const std::vector<std::string>& parameters) {
        if (!HasParameters(parameters, N, kName)) return;
        // Slots are parsed one by one, so a malformed string leaves 0 in its own slot and the rest
        // are still read.
        for (std::size_t i = 0; i < N; ++i) ReadFloat(parameters[i], args[i], kName, i);
    }

    float Float(int idx) const override { return At(args, idx, kName); }
    int FloatLen() const override { return static_cast<int>(N); }
    EventArgsPtr Clone() const override { return std::make_shared<EventArgsNFloat>(*this); }
};

using EventArgs2Float = EventArgsNFloat<2>;
using EventArgs3Float = EventArgsNFloat<3>;

// The float counterpart of the integer array: the size comes from the input, and an index at or
// beyond FloatLen throws.
class EventArgsFloatArray final : public EventArgs {
public:
    static constexpr std::string_view kName = "EventArgsFloatArray";
    std::vector<float> args;

    EventArgsFloatArray() = default;
    explicit EventArgsFloatArray(std::vector<float> values) : args(std::move(values)) {}
    // Each string parsed as a number; a malformed one is logged and reads 0.
    explicit EventArgsFloatArray(const std::vector<std::string>& parameters);
    // Any other numbers, converted as by static_cast.
    template <typename T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, float>, int> = 0>
    explicit EventArgsFloatArray(const std::vector<T>& values) {
        args.reserve(values.size());
        // Large integers may be rounded, as a float holds 24 significant bits: 16777217 becomes
        // 16777216.
        for (T v : values) args.push_back(static_cast<float>(v));
    }

    float Float(int idx) const override { return At(args, idx, kName); }
    int FloatLen() const override { return static_cast<int>(args.size()); }
    EventArgsPtr Clone() const override { return std::make_shared<EventArgsFloatArray>(*this); }
};

// ---- one of each ----

class EventArgs1Int1Float1Str final : public EventArgs {
public:
    static constexpr std::string_view kName = "EventArgs1Int1Float1Str";
    // The three fields follow the order of the parameter list: {"4", "0.5", "a"} gives e0 = 4, e1
    // = 0.5 and e2 = "a".
    int e0 = 0;
    float e1 = 0.0f;
    std::string e2;

    EventArgs1Int1Float1Str() = default;
    EventArgs1Int1Float1Str(int a0, float a1, std::string a2) : e0(a0), e1(a1), e2(std::move(a2)) {}
    explicit EventArgs1Int1Float1Str(const std::vector<std::string>& parameters);

    // With one value of each kind, all three getters ignore their index and none falls back to the
    // base answer.
    int Int(int) const override { return e0; }
    float Float(int) const override { return e1; }
    const std::string& Str(int) const override { return e2; }
    int IntLen() const override { return 1; }
    int FloatLen() const override { return 1; }
    int StrLen() const override { return 1; }
    EventArgsPtr Clone() const override { return std::make_shared<EventArgs1Int1Float1Str>(*this); }
};

}  // namespace cq
