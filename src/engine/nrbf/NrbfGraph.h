// The object model of the .NET remoting binary format: a graph of class instances with named typed members,
// arrays and strings, owned by one NrbfGraph so that shared objects, shared strings and even cycles are plain
// pointers between its objects. The reader builds one of these from bytes and the writer turns one back
// into bytes; callers map their own classes onto it. Objects, member values, texts and elements all live in
// the graph's own memory blocks, so building a graph costs a handful of allocations, not several per object.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/nrbf/NrbfFlatMap.h"

namespace eng {

// The stored codes of the format's primitive types.
enum class NrbfPrimitive : std::uint8_t {
    None = 0,
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

// How a member or an array element is declared.
enum class NrbfBinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

struct NrbfType {
    NrbfBinaryType binaryType = NrbfBinaryType::Object;
    NrbfPrimitive primitive = NrbfPrimitive::None;  // Primitive and PrimitiveArray
    std::string className;                          // SystemClass and Class
    std::string library;                            // Class: the library's full name

    static NrbfType Of(NrbfPrimitive p) { return {NrbfBinaryType::Primitive, p, {}, {}}; }
    static NrbfType String() { return {NrbfBinaryType::String, NrbfPrimitive::None, {}, {}}; }
    static NrbfType Object() { return {NrbfBinaryType::Object, NrbfPrimitive::None, {}, {}}; }
    static NrbfType SystemClass(std::string name) {
        return {NrbfBinaryType::SystemClass, NrbfPrimitive::None, std::move(name), {}};
    }
    static NrbfType Class(std::string name, std::string library) {
        return {NrbfBinaryType::Class, NrbfPrimitive::None, std::move(name), std::move(library)};
    }
    static NrbfType ArrayOf(NrbfPrimitive p) { return {NrbfBinaryType::PrimitiveArray, p, {}, {}}; }
    static NrbfType StringArray() { return {NrbfBinaryType::StringArray, NrbfPrimitive::None, {}, {}}; }
    static NrbfType ObjectArray() { return {NrbfBinaryType::ObjectArray, NrbfPrimitive::None, {}, {}}; }
    bool operator==(const NrbfType&) const = default;
};

// A class's stored description: its name, its library ("" for the runtime's own classes) and its members in
// stored order. Objects read with a repeated class record share one of these.
struct NrbfClassInfo {
    std::string name;
    std::string library;
    std::vector<std::string> memberNames;
    std::vector<NrbfType> memberTypes;

    bool IsSystem() const { return library.empty(); }
    // Index of a member by its stored name, or by the name after a "Declaring+" prefix that the formatter
    // puts on fields inherited from a base class; -1 when absent.
    int MemberIndex(std::string_view name) const;
};

struct NrbfChar {
    char32_t value = 0;
    bool operator==(const NrbfChar&) const = default;
};
// A decimal travels as its invariant text, which the graph holding the value owns (or a literal).
struct NrbfDecimal {
    std::string_view text;
    bool operator==(const NrbfDecimal&) const = default;
};
struct NrbfTimeSpan {
    std::int64_t ticks = 0;
    bool operator==(const NrbfTimeSpan&) const = default;
};
// The raw 64 bits: ticks in the low 62, the kind in the top two.
struct NrbfDateTime {
    std::uint64_t raw = 0;
    bool operator==(const NrbfDateTime&) const = default;
};

class NrbfObject;

// One member or element: null, a primitive, or an object of the same graph. Each primitive type has its own
// alternative, so a value knows the type it is written with.
using NrbfValue = std::variant<std::monostate, bool, std::uint8_t, NrbfChar, NrbfDecimal, double, std::int16_t,
                               std::int32_t, std::int64_t, std::int8_t, float, NrbfTimeSpan, NrbfDateTime,
                               std::uint16_t, std::uint32_t, std::uint64_t, NrbfObject*>;

// NrbfPrimitive::None for null and for objects.
NrbfPrimitive PrimitiveOf(const NrbfValue& value);
// The zero value of a primitive type (false, 0, "0" for a decimal); null for None, Null and String.
NrbfValue ZeroOf(NrbfPrimitive type);
const char* PrimitiveName(NrbfPrimitive type);

enum class NrbfArrayShape : std::uint8_t { Single = 0, Jagged = 1, Rectangular = 2 };

// A run of values in a graph's memory: fixed in size once made, its elements writable.
template <typename T>
class NrbfSpan {
public:
    NrbfSpan() = default;
    NrbfSpan(T* data, std::size_t size) : _data(data), _size(size) {}

    T* data() const { return _data; }
    std::size_t size() const { return _size; }
    bool empty() const { return _size == 0; }
    T* begin() const { return _data; }
    T* end() const { return _data + _size; }
    T& operator[](std::size_t i) const { return _data[i]; }

private:
    T* _data = nullptr;
    std::size_t _size = 0;
};

class NrbfObject {
public:
    enum class Kind : std::uint8_t { Class, String, Array };

    Kind kind = Kind::Class;
    // The object's place in its graph, in creation order: lets readers and writers keep per-object
    // tables in plain arrays.
    std::uint32_t serial = 0;

    // Class instances. The graph keeps the class description alive.
    const NrbfClassInfo* classInfo = nullptr;
    NrbfSpan<NrbfValue> values;  // parallel to classInfo->memberNames

    // Strings (UTF-8).
    std::string_view text;

    // Arrays. Elements are in row-major order; arrays of bytes keep them in `bytes` instead.
    NrbfType elementType;
    NrbfArrayShape shape = NrbfArrayShape::Single;
    NrbfSpan<std::int32_t> lengths;
    NrbfSpan<std::int32_t> lowerBounds;  // empty when every bound is 0
    NrbfSpan<NrbfValue> elements;
    NrbfSpan<char> bytes;

    bool IsClass() const { return kind == Kind::Class; }
    bool IsString() const { return kind == Kind::String; }
    bool IsArray() const { return kind == Kind::Array; }
    bool IsByteArray() const {
        return kind == Kind::Array && elementType.binaryType == NrbfBinaryType::Primitive &&
               elementType.primitive == NrbfPrimitive::Byte;
    }
    // The class's name, "" for strings and arrays.
    std::string_view ClassName() const;
    // The number of elements of an array, 0 for anything else.
    std::size_t Count() const;
    // A member of a class instance by name (see NrbfClassInfo::MemberIndex); null when absent.
    const NrbfValue* Member(std::string_view name) const;
    NrbfValue* Member(std::string_view name);
};

class NrbfGraph {
public:
    NrbfGraph() = default;
    NrbfGraph(NrbfGraph&& other) noexcept;
    NrbfGraph& operator=(NrbfGraph&& other) noexcept;
    NrbfGraph(const NrbfGraph&) = delete;
    NrbfGraph& operator=(const NrbfGraph&) = delete;
    ~NrbfGraph();

    NrbfObject* root = nullptr;

    // A class instance whose members start at their types' zero values (null for references).
    NrbfObject* NewClass(const std::shared_ptr<const NrbfClassInfo>& info);
    // The same for a description this graph already keeps (see Keep).
    NrbfObject* NewClass(const NrbfClassInfo* info);
    NrbfObject* NewString(std::string_view text);
    // A one-dimensional array of `count` elements, all zero or null.
    NrbfObject* NewArray(NrbfType elementType, std::size_t count);
    // An empty object for the reader to fill.
    NrbfObject* NewObject();

    // Keeps a class description alive as long as the graph; answers the pointer objects hold.
    const NrbfClassInfo* Keep(const std::shared_ptr<const NrbfClassInfo>& info);
    // Runs of values in the graph's memory, all null; of counts; of bytes, zeroed or copied.
    NrbfSpan<NrbfValue> NewValues(std::size_t count);
    NrbfSpan<std::int32_t> NewCounts(std::size_t count);
    NrbfSpan<char> NewBytes(std::size_t count);
    NrbfSpan<char> CopyBytes(std::string_view bytes);
    // Text kept by the graph.
    std::string_view CopyText(std::string_view text);

    std::size_t ObjectCount() const { return _count; }
    void Clear();

private:
    // Everything lives in blocks that never move, so pointers between objects stay valid as the graph
    // grows. Requests too large for the current block get one of their own in `_large`.
    struct Block {
        std::unique_ptr<std::max_align_t[]> memory;
        std::size_t size = 0;
    };
    std::vector<Block> _blocks;
    std::size_t _current = 0;  // the block being filled
    std::vector<Block> _large;
    char* _next = nullptr;
    std::size_t _left = 0;
    static constexpr std::size_t kFirstBlock = 4096;
    std::size_t _blockSize = kFirstBlock;
    std::size_t _count = 0;
    // Objects, in creation order, for destruction.
    std::vector<NrbfObject*> _objects;
    std::vector<std::shared_ptr<const NrbfClassInfo>> _kept;
    NrbfFlatMap<const NrbfClassInfo*, bool> _keptIndex;

    void* Allocate(std::size_t size, std::size_t align);
};

}  // namespace eng
