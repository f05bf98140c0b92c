/*
 * Holds one object graph in memory blocks that it fills from front to back, and looks members up
 * by name. The New functions all draw on Allocate, which hands out uninitialised or reused memory,
 * so each of them writes its whole run before returning it. NewObject lists the objects it makes,
 * because only those have destructors to run; values, counts and texts simply vanish with their
 * blocks. Clear destroys the listed objects, rewinds to the first block and keeps some memory for
 * the next use. Every pointer and view taken from the graph is dead after that.
 */
#include "engine/nrbf/NrbfGraph.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <utility>

namespace eng {

// Two passes, so that an exact name wins over a prefixed one wherever it is stored: with
// "Account+x" at 0 and "x" at 1, asking for "x" gives 1. Asking for the full "Account+x" is also
// settled in the first pass.
int NrbfClassInfo::MemberIndex(std::string_view name) const {
    // Lengths and last letters first: most stored names differ from the one asked for there already, and
    // names of one class often share their first letters.
    for (std::size_t i = 0; i < memberNames.size(); ++i) {
        const std::string& stored = memberNames[i];
        if (stored.size() == name.size() && (name.empty() || stored.back() == name.back()) &&
            std::string_view(stored) == name)
            return static_cast<int>(i);
    }
    // Only the part after the last plus counts. When several base classes have a field of that
    // name, the first in stored order is taken.
    for (std::size_t i = 0; i < memberNames.size(); ++i) {
        std::string_view stored = memberNames[i];
        std::size_t plus = stored.rfind('+');
        if (plus != std::string_view::npos && stored.substr(plus + 1) == name) return static_cast<int>(i);
    }
    return -1;
}

NrbfPrimitive PrimitiveOf(const NrbfValue& value) {
    // Indexed by the variant's alternative, so the rows must stand in the order of NrbfValue: an
    // int32 is alternative 7 and finds Int32 in row 7. The first row is for null, the last for an
    // object pointer.
    static constexpr NrbfPrimitive kByIndex[] = {
        NrbfPrimitive::None,   NrbfPrimitive::Boolean, NrbfPrimitive::Byte,     NrbfPrimitive::Char,
        NrbfPrimitive::Decimal, NrbfPrimitive::Double, NrbfPrimitive::Int16,    NrbfPrimitive::Int32,
        NrbfPrimitive::Int64,  NrbfPrimitive::SByte,   NrbfPrimitive::Single,   NrbfPrimitive::TimeSpan,
        NrbfPrimitive::DateTime, NrbfPrimitive::UInt16, NrbfPrimitive::UInt32,  NrbfPrimitive::UInt64,
        NrbfPrimitive::None,
    };
    // Catches an alternative added without a row, but not two rows in the wrong order.
    static_assert(sizeof kByIndex / sizeof kByIndex[0] == std::variant_size_v<NrbfValue>);
    return kByIndex[value.index()];
}

// The exact type of each returned value selects the variant's alternative, and PrimitiveOf later
// reads the type back from it. A plain 0 for Int16 would become a different alternative.
NrbfValue ZeroOf(NrbfPrimitive type) {
    switch (type) {
    case NrbfPrimitive::Boolean: return false;
    case NrbfPrimitive::Byte: return std::uint8_t{0};
    case NrbfPrimitive::Char: return NrbfChar{};
    // The view points at a literal, so this zero needs no graph to own its text.
    case NrbfPrimitive::Decimal: return NrbfDecimal{"0"};
    case NrbfPrimitive::Double: return 0.0;
    case NrbfPrimitive::Int16: return std::int16_t{0};
    case NrbfPrimitive::Int32: return std::int32_t{0};
    case NrbfPrimitive::Int64: return std::int64_t{0};
    case NrbfPrimitive::SByte: return std::int8_t{0};
    case NrbfPrimitive::Single: return 0.0f;
    case NrbfPrimitive::TimeSpan: return NrbfTimeSpan{};
    case NrbfPrimitive::DateTime: return NrbfDateTime{};
    case NrbfPrimitive::UInt16: return std::uint16_t{0};
    case NrbfPrimitive::UInt32: return std::uint32_t{0};
    case NrbfPrimitive::UInt64: return std::uint64_t{0};
    default: return std::monostate{};
    }
}

const char* PrimitiveName(NrbfPrimitive type) {
    switch (type) {
    case NrbfPrimitive::Boolean: return "Boolean";
    case NrbfPrimitive::Byte: return "Byte";
    case NrbfPrimitive::Char: return "Char";
    case NrbfPrimitive::Decimal: return "Decimal";
    case NrbfPrimitive::Double: return "Double";
    case NrbfPrimitive::Int16: return "Int16";
    case NrbfPrimitive::Int32: return "Int32";
    case NrbfPrimitive::Int64: return "Int64";
    case NrbfPrimitive::SByte: return "SByte";
    case NrbfPrimitive::Single: return "Single";
    case NrbfPrimitive::TimeSpan: return "TimeSpan";
    case NrbfPrimitive::DateTime: return "DateTime";
    case NrbfPrimitive::UInt16: return "UInt16";
    case NrbfPrimitive::UInt32: return "UInt32";
    case NrbfPrimitive::UInt64: return "UInt64";
    case NrbfPrimitive::Null: return "Null";
    case NrbfPrimitive::String: return "String";
    default: return "None";
    }
}

// Also empty for an object fresh from NewObject, which is of kind Class but has no description
// yet.
std::string_view NrbfObject::ClassName() const {
    return kind == Kind::Class && classInfo ? std::string_view(classInfo->name) : std::string_view();
}

std::size_t NrbfObject::Count() const {
    if (kind != Kind::Array) return 0;
    return IsByteArray() ? bytes.size() : elements.size();
}

const NrbfValue* NrbfObject::Member(std::string_view name) const {
    if (kind != Kind::Class || !classInfo) return nullptr;
    int i = classInfo->MemberIndex(name);
    // The index comes from the names and the values are a separate run, which is still empty on an
    // object the caller has not filled.
    if (i < 0 || static_cast<std::size_t>(i) >= values.size()) return nullptr;
    return &values[static_cast<std::size_t>(i)];
}

NrbfValue* NrbfObject::Member(std::string_view name) {
    return const_cast<NrbfValue*>(static_cast<const NrbfObject*>(this)->Member(name));
}

// The member initialisers have already made this an empty graph, so the Clear inside the
// assignment finds nothing to destroy.
NrbfGraph::NrbfGraph(NrbfGraph&& other) noexcept { *this = std::move(other); }

// Only ownership of the blocks changes hands; their memory stays where it is, so pointers to
// objects and views of texts remain valid under the new graph. The source ends up empty and can be
// filled again.
NrbfGraph& NrbfGraph::operator=(NrbfGraph&& other) noexcept {
    if (this != &other) {
        Clear();
        root = std::exchange(other.root, nullptr);
        _blocks = std::move(other._blocks);
        _large = std::move(other._large);
        _next = std::exchange(other._next, nullptr);
        _left = std::exchange(other._left, 0);
        _blockSize = std::exchange(other._blockSize, kFirstBlock);
        _current = std::exchange(other._current, 0);
        _count = std::exchange(other._count, 0);
        _objects = std::move(other._objects);
        _kept = std::move(other._kept);
        // Exchanged rather than moved: moving the map takes its slots but leaves its entry count
        // behind in the source.
        _keptIndex = std::exchange(other._keptIndex, {});
        other._blocks.clear();
        other._large.clear();
        other._objects.clear();
        other._kept.clear();
    }
    return *this;
}

// The blocks are raw memory to their owners, so the objects in them must be destroyed before the
// members release them.
NrbfGraph::~NrbfGraph() { Clear(); }

// Takes the next aligned piece of the current block, else moves to a kept block, else makes a new
// one. The padding is the distance to the next multiple of the alignment: an address ending in 5
// with alignment 8 gives (0 - 5) & 7 = 3. Nothing is ever given back singly.
void* NrbfGraph::Allocate(std::size_t size, std::size_t align) {
    // Alignments are powers of two: a mask, not a division, on this path taken for every object and value.
    std::size_t pad = (0 - reinterpret_cast<std::uintptr_t>(_next)) & (align - 1);
    if (_next && size + pad <= _left) {
        void* p = _next + pad;
        _next += pad + size;
        _left -= pad + size;
        return p;
    }
    // A graph used again first fills the blocks it kept.
    if (_current + 1 < _blocks.size() && size <= _blocks[_current + 1].size) {
        ++_current;
        _next = reinterpret_cast<char*>(_blocks[_current].memory.get());
        _left = _blocks[_current].size;
        // Goes one level deep at most: the block starts fully aligned and was just checked to be
        // large enough.
        return Allocate(size, align);
    }
    // Blocks grow with the graph and stay below the size at which the allocator maps memory afresh; a
    // request larger than a quarter block gets a block of its own, so the current one keeps its room.
    constexpr std::size_t kMost = 64 * 1024;
    // Rounds up to whole max_align_t units so that the start suits any ordinary type. With units
    // of 16 bytes, a request for 100 takes 7 units, or 112 bytes. The memory is not cleared.
    auto block = [](std::vector<Block>& to, std::size_t bytes) {
        std::size_t units = (bytes + sizeof(std::max_align_t) - 1) / sizeof(std::max_align_t);
        to.push_back({std::unique_ptr<std::max_align_t[]>(new std::max_align_t[units]), units * sizeof(std::max_align_t)});
        return reinterpret_cast<char*>(to.back().memory.get());
    };
    // With the first block size of 4096, anything above 1024 bytes goes its own way; _next and
    // _left stay untouched.
    if (size > _blockSize / 4) return block(_large, size);
    // Kept blocks too small for this request are passed over for good.
    _blocks.resize(_blocks.empty() ? 0 : _current + 1);
    // No further size check is needed, as the request is at most a quarter of this block.
    _next = block(_blocks, _blockSize);
    _current = _blocks.size() - 1;
    _left = _blockSize;
    _blockSize = std::min(kMost, _blockSize * 2);
    void* p = _next;
    _next += size;
    _left -= size;
    return p;
}

NrbfObject* NrbfGraph::NewObject() {
    if (_objects.empty()) _objects.reserve(256);
    // Default-initialised (every member has its initialiser), which is cheaper than zeroing the whole object first.
    auto* o = new (Allocate(sizeof(NrbfObject), alignof(NrbfObject))) NrbfObject;
    // Listed only once constructed, since Clear runs the destructor of every entry. The serial
    // equals the object's index in this list.
    _objects.push_back(o);
    o->serial = static_cast<std::uint32_t>(_count++);
    return o;
}

const NrbfClassInfo* NrbfGraph::Keep(const std::shared_ptr<const NrbfClassInfo>& info) {
    // The index serves as a set of addresses, so a description shared by many objects is held
    // once. Two equal descriptions at different addresses are both held.
    if (_keptIndex.Insert(info.get(), true).second) _kept.push_back(info);
    return info.get();
}

NrbfSpan<NrbfValue> NrbfGraph::NewValues(std::size_t count) {
    if (count == 0) return {};
    auto* p = static_cast<NrbfValue*>(Allocate(count * sizeof(NrbfValue), alignof(NrbfValue)));
    // Each made in place: filling from one null value makes the compiler store and reload it per
    // element, which stalls on every one.
    for (std::size_t i = 0; i < count; ++i) new (p + i) NrbfValue();
    return {p, count};
}

NrbfSpan<std::int32_t> NrbfGraph::NewCounts(std::size_t count) {
    if (count == 0) return {};
    auto* p = static_cast<std::int32_t*>(Allocate(count * sizeof(std::int32_t), alignof(std::int32_t)));
    std::fill_n(p, count, 0);
    return {p, count};
}

NrbfSpan<char> NrbfGraph::NewBytes(std::size_t count) {
    if (count == 0) return {};
    auto* p = static_cast<char*>(Allocate(count, 1));
    // A block kept by Clear still contains the bytes of the previous graph.
    std::memset(p, 0, count);
    return {p, count};
}

NrbfSpan<char> NrbfGraph::CopyBytes(std::string_view bytes) {
    if (bytes.empty()) return {};
    auto* p = static_cast<char*>(Allocate(bytes.size(), 1));
    std::memcpy(p, bytes.data(), bytes.size());
    return {p, bytes.size()};
}

// Empty text takes no memory and yields a view with a null data pointer.
std::string_view NrbfGraph::CopyText(std::string_view text) {
    NrbfSpan<char> copy = CopyBytes(text);
    return {copy.data(), copy.size()};
}

NrbfObject* NrbfGraph::NewClass(const std::shared_ptr<const NrbfClassInfo>& info) { return NewClass(Keep(info)); }

// The object holds only the bare pointer, so the description must already be kept by this graph or
// outlive it some other way.
NrbfObject* NrbfGraph::NewClass(const NrbfClassInfo* info) {
    NrbfObject* o = NewObject();
    o->kind = NrbfObject::Kind::Class;
    o->classInfo = info;
    o->values = NewValues(info->memberTypes.size());
    for (std::size_t i = 0; i < info->memberTypes.size(); ++i) {
        const NrbfType& t = info->memberTypes[i];
        if (t.binaryType == NrbfBinaryType::Primitive) o->values[i] = ZeroOf(t.primitive);
    }
    return o;
}

NrbfObject* NrbfGraph::NewString(std::string_view text) {
    NrbfObject* o = NewObject();
    o->kind = NrbfObject::Kind::String;
    o->text = CopyText(text);
    return o;
}

NrbfObject* NrbfGraph::NewArray(NrbfType elementType, std::size_t count) {
    NrbfObject* o = NewObject();
    o->kind = NrbfObject::Kind::Array;
    o->lengths = NewCounts(1);
    o->lengths[0] = static_cast<std::int32_t>(count);
    // Byte arrays take one byte per element instead of a whole NrbfValue. IsByteArray makes the
    // same test, and Count relies on it to pick the right run.
    if (elementType.binaryType == NrbfBinaryType::Primitive && elementType.primitive == NrbfPrimitive::Byte) {
        o->bytes = NewBytes(count);
    } else {
        o->elements = NewValues(count);
        if (elementType.binaryType == NrbfBinaryType::Primitive)
            std::fill(o->elements.begin(), o->elements.end(), ZeroOf(elementType.primitive));
    }
    // Moved last, because the choices above still read it.
    o->elementType = std::move(elementType);
    return o;
}

// The order matters: destructors run while all blocks, the large ones included, still exist.
void NrbfGraph::Clear() {
    root = nullptr;
    // Values, texts and counts need no destruction; objects hold element types that may.
    for (NrbfObject* o : _objects) o->~NrbfObject();
    _objects.clear();
    if (_objects.capacity() > 4096) std::vector<NrbfObject*>().swap(_objects);
    _kept.clear();
    // Must be emptied together with _kept; a leftover address would make Keep skip a description
    // that is no longer held.
    _keptIndex.Clear();
    _large.clear();
    // A graph used again keeps its blocks (up to a bound), so that reading or writing one save after
    // another allocates nothing for the graph and writes to memory already in the cache.
    constexpr std::size_t kKeep = 256 * 1024;
    // Keeps the leading blocks that fit the bound. Sizes 4, 8, 16, 32, 64, 64 and 64 KB add up to
    // 252 KB and stay; another 64 would make 316 and goes. _blockSize is not reset, so later
    // blocks continue at the grown size.
    std::size_t kept = 0, n = 0;
    while (n < _blocks.size() && kept + _blocks[n].size <= kKeep) kept += _blocks[n++].size;
    _blocks.resize(n);
    _current = 0;
    _next = _blocks.empty() ? nullptr : reinterpret_cast<char*>(_blocks.front().memory.get());
    _left = _blocks.empty() ? 0 : _blocks.front().size;
    _count = 0;
}

}  // namespace eng
