#include "engine/nrbf/NrbfGraph.h"

#include <algorithm>

namespace eng {

int NrbfClassInfo::MemberIndex(std::string_view name) const {
    for (std::size_t i = 0; i < memberNames.size(); ++i)
        if (memberNames[i] == name) return static_cast<int>(i);
    for (std::size_t i = 0; i < memberNames.size(); ++i) {
        std::string_view stored = memberNames[i];
        std::size_t plus = stored.rfind('+');
        if (plus != std::string_view::npos && stored.substr(plus + 1) == name) return static_cast<int>(i);
    }
    return -1;
}

NrbfPrimitive PrimitiveOf(const NrbfValue& value) {
    static constexpr NrbfPrimitive kByIndex[] = {
        NrbfPrimitive::None,   NrbfPrimitive::Boolean, NrbfPrimitive::Byte,     NrbfPrimitive::Char,
        NrbfPrimitive::Decimal, NrbfPrimitive::Double, NrbfPrimitive::Int16,    NrbfPrimitive::Int32,
        NrbfPrimitive::Int64,  NrbfPrimitive::SByte,   NrbfPrimitive::Single,   NrbfPrimitive::TimeSpan,
        NrbfPrimitive::DateTime, NrbfPrimitive::UInt16, NrbfPrimitive::UInt32,  NrbfPrimitive::UInt64,
        NrbfPrimitive::None,
    };
    static_assert(sizeof kByIndex / sizeof kByIndex[0] == std::variant_size_v<NrbfValue>);
    return kByIndex[value.index()];
}

NrbfValue ZeroOf(NrbfPrimitive type) {
    switch (type) {
    case NrbfPrimitive::Boolean: return false;
    case NrbfPrimitive::Byte: return std::uint8_t{0};
    case NrbfPrimitive::Char: return NrbfChar{};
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
    if (i < 0 || static_cast<std::size_t>(i) >= values.size()) return nullptr;
    return &values[static_cast<std::size_t>(i)];
}

NrbfValue* NrbfObject::Member(std::string_view name) {
    return const_cast<NrbfValue*>(static_cast<const NrbfObject*>(this)->Member(name));
}

NrbfObject* NrbfGraph::NewObject() {
    if (_chunkUsed == _chunkSize) {
        _chunkSize = 64;  // about 16 KiB: below the size at which the allocator maps memory afresh
        _chunks.push_back(std::make_unique<NrbfObject[]>(_chunkSize));
        _chunkUsed = 0;
    }
    NrbfObject* o = &_chunks.back()[_chunkUsed++];
    o->serial = static_cast<std::uint32_t>(_count++);
    return o;
}

NrbfObject* NrbfGraph::NewClass(std::shared_ptr<const NrbfClassInfo> info) {
    NrbfObject* o = NewObject();
    o->kind = NrbfObject::Kind::Class;
    o->values.reserve(info->memberTypes.size());
    for (const NrbfType& t : info->memberTypes)
        o->values.push_back(t.binaryType == NrbfBinaryType::Primitive ? ZeroOf(t.primitive) : NrbfValue{});
    o->classInfo = std::move(info);
    return o;
}

NrbfObject* NrbfGraph::NewString(std::string text) {
    NrbfObject* o = NewObject();
    o->kind = NrbfObject::Kind::String;
    o->text = std::move(text);
    return o;
}

NrbfObject* NrbfGraph::NewArray(NrbfType elementType, std::size_t count) {
    NrbfObject* o = NewObject();
    o->kind = NrbfObject::Kind::Array;
    o->lengths.push_back(static_cast<std::int32_t>(count));
    if (elementType.binaryType == NrbfBinaryType::Primitive && elementType.primitive == NrbfPrimitive::Byte) {
        o->bytes.assign(count, '\0');
    } else {
        NrbfValue zero = elementType.binaryType == NrbfBinaryType::Primitive ? ZeroOf(elementType.primitive)
                                                                              : NrbfValue{};
        o->elements.assign(count, zero);
    }
    o->elementType = std::move(elementType);
    return o;
}

void NrbfGraph::Clear() {
    root = nullptr;
    _chunks.clear();
    _count = _chunkUsed = _chunkSize = 0;
}

}  // namespace eng
