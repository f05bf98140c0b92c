#include "engine/nrbf/NrbfWriter.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

#include "engine/nrbf/NrbfFlatMap.h"
#include "engine/nrbf/NrbfRecords.h"

namespace eng {

namespace {

using nrbf::ArrayType;
using nrbf::Record;

// Names the member or element being written, for messages; built only when something fails.
struct Where {
    const NrbfClassInfo* info = nullptr;
    std::size_t member = 0;
    std::string Text() const {
        return info ? info->name + "." + info->memberNames[member] : std::string("array element");
    }
};

class Emitter {
public:
    explicit Emitter(std::string& out) : _out(out) {}

    bool Run(const NrbfObject& root);
    const std::string& Error() const { return _error; }

private:
    std::string& _out;
    std::string _error;
    std::int32_t _nextId = 1;
    std::vector<std::int32_t> _ids;  // by object serial; 0 for objects not met yet
    // Keys point into the graph's class descriptions, which outlive the write.
    NrbfFlatMap<const NrbfClassInfo*, std::int32_t> _classes;
    NrbfFlatMap<std::string_view, std::int32_t> _libraries;
    std::string_view _lastLibrary;
    std::int32_t _lastLibraryId = 0;
    std::vector<const NrbfObject*> _queue;
    std::size_t _queued = 0;  // how many of _queue are written
    const NrbfObject* _previous = nullptr;

    bool Fail(std::string message) {
        if (_error.empty()) _error = std::move(message);
        return false;
    }

    void Code(Record r) { _out += static_cast<char>(r); }
    void Byte(std::uint8_t b) { _out += static_cast<char>(b); }
    template <typename T> void Raw(T v) {
        char buf[sizeof(T)];
        std::memcpy(buf, &v, sizeof(T));
        _out.append(buf, sizeof(T));
    }
    void Int32(std::int32_t v) { Raw(v); }
    void String(std::string_view s) {
        auto n = static_cast<std::uint32_t>(s.size());
        do {
            std::uint8_t b = n & 0x7F;
            n >>= 7;
            if (n) b |= 0x80;
            Byte(b);
        } while (n);
        _out.append(s.data(), s.size());
    }

    // Ids as the runtime's formatter hands them out: its counter moves on at every lookup of an object,
    // found or new, except a lookup of the very object looked up last; a new object takes the count before
    // the move. Following this keeps our streams byte for byte like the runtime's.
    std::int32_t Lookup(const NrbfObject* object, bool& fresh) {
        fresh = false;
        if (object->serial >= _ids.size()) _ids.resize(std::max<std::size_t>(object->serial + 1, _ids.size() * 2), 0);
        std::int32_t& id = _ids[object->serial];
        if (object == _previous) return id;
        _previous = object;
        std::int32_t count = _nextId++;
        if (id == 0) {
            id = count;
            fresh = true;
        }
        return id;
    }
    // The id of an object, scheduling it for writing when it is new.
    std::int32_t Schedule(const NrbfObject* object) {
        bool fresh;
        std::int32_t id = Lookup(object, fresh);
        if (fresh) _queue.push_back(object);
        return id;
    }
    std::int32_t LibraryId(std::string_view name) {
        // Nearly every class of a graph names the same library: compare with the last one before hashing.
        if (_lastLibraryId != 0 && name == _lastLibrary) return _lastLibraryId;
        if (const std::int32_t* id = _libraries.Find(name)) return *id;
        std::int32_t id = _nextId++;
        _libraries.Insert(name, id);
        _lastLibrary = name;
        _lastLibraryId = id;
        _previous = nullptr;
        Code(Record::BinaryLibrary);
        Int32(id);
        String(name);
        return id;
    }

    bool Primitive(const NrbfValue& v, NrbfPrimitive type, const Where& where);
    void TypeInfo(const NrbfType& type);
    void AnnounceLibrary(const NrbfType& type) {
        if (type.binaryType == NrbfBinaryType::Class) LibraryId(type.library);
    }
    bool Value(const NrbfValue& v, const NrbfType& declared, const Where& where);
    void Nulls(std::int32_t count);
    bool Object(const NrbfObject& object, std::int32_t id);
    bool Class(const NrbfObject& object, std::int32_t id);
    bool Array(const NrbfObject& object, std::int32_t id);
};

bool Emitter::Primitive(const NrbfValue& v, NrbfPrimitive type, const Where& where) {
    if (PrimitiveOf(v) != type)
        return Fail(where.Text() + ": value is not of its declared type " + PrimitiveName(type));
    switch (type) {
    case NrbfPrimitive::Boolean: Byte(std::get<bool>(v) ? 1 : 0); break;
    case NrbfPrimitive::Byte: Raw(std::get<std::uint8_t>(v)); break;
    case NrbfPrimitive::SByte: Raw(std::get<std::int8_t>(v)); break;
    case NrbfPrimitive::Int16: Raw(std::get<std::int16_t>(v)); break;
    case NrbfPrimitive::UInt16: Raw(std::get<std::uint16_t>(v)); break;
    case NrbfPrimitive::Int32: Raw(std::get<std::int32_t>(v)); break;
    case NrbfPrimitive::UInt32: Raw(std::get<std::uint32_t>(v)); break;
    case NrbfPrimitive::Int64: Raw(std::get<std::int64_t>(v)); break;
    case NrbfPrimitive::UInt64: Raw(std::get<std::uint64_t>(v)); break;
    case NrbfPrimitive::Single: Raw(std::get<float>(v)); break;
    case NrbfPrimitive::Double: Raw(std::get<double>(v)); break;
    case NrbfPrimitive::TimeSpan: Raw(std::get<NrbfTimeSpan>(v).ticks); break;
    case NrbfPrimitive::DateTime: Raw(std::get<NrbfDateTime>(v).raw); break;
    case NrbfPrimitive::Decimal: String(std::get<NrbfDecimal>(v).text); break;
    case NrbfPrimitive::Char: {
        char32_t c = std::get<NrbfChar>(v).value;
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return Fail(where.Text() + ": Char is not a scalar value");
        if (c < 0x80) {
            Byte(static_cast<std::uint8_t>(c));
        } else if (c < 0x800) {
            Byte(static_cast<std::uint8_t>(0xC0 | (c >> 6)));
            Byte(static_cast<std::uint8_t>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            Byte(static_cast<std::uint8_t>(0xE0 | (c >> 12)));
            Byte(static_cast<std::uint8_t>(0x80 | ((c >> 6) & 0x3F)));
            Byte(static_cast<std::uint8_t>(0x80 | (c & 0x3F)));
        } else {
            Byte(static_cast<std::uint8_t>(0xF0 | (c >> 18)));
            Byte(static_cast<std::uint8_t>(0x80 | ((c >> 12) & 0x3F)));
            Byte(static_cast<std::uint8_t>(0x80 | ((c >> 6) & 0x3F)));
            Byte(static_cast<std::uint8_t>(0x80 | (c & 0x3F)));
        }
        break;
    }
    default: return Fail(where.Text() + ": " + PrimitiveName(type) + " is not a value type");
    }
    return true;
}

void Emitter::TypeInfo(const NrbfType& type) {
    switch (type.binaryType) {
    case NrbfBinaryType::Primitive:
    case NrbfBinaryType::PrimitiveArray: Byte(static_cast<std::uint8_t>(type.primitive)); break;
    case NrbfBinaryType::SystemClass: String(type.className); break;
    case NrbfBinaryType::Class:
        String(type.className);
        Int32(LibraryId(type.library));
        break;
    default: break;
    }
}

void Emitter::Nulls(std::int32_t count) {
    if (count == 1) {
        Code(Record::ObjectNull);
    } else if (count < 256) {
        Code(Record::ObjectNullMultiple256);
        Byte(static_cast<std::uint8_t>(count));
    } else {
        Code(Record::ObjectNullMultiple);
        Int32(count);
    }
}

bool Emitter::Value(const NrbfValue& v, const NrbfType& declared, const Where& where) {
    if (declared.binaryType == NrbfBinaryType::Primitive) return Primitive(v, declared.primitive, where);
    if (std::holds_alternative<std::monostate>(v)) {
        Code(Record::ObjectNull);
        return true;
    }
    if (!std::holds_alternative<NrbfObject*>(v)) {
        if (declared.binaryType != NrbfBinaryType::Object)
            return Fail(where.Text() + ": a primitive where an object is declared");
        NrbfPrimitive type = PrimitiveOf(v);
        Code(Record::MemberPrimitiveTyped);
        Byte(static_cast<std::uint8_t>(type));
        return Primitive(v, type, where);
    }
    const NrbfObject* object = std::get<NrbfObject*>(v);
    if (!object) {
        Code(Record::ObjectNull);
        return true;
    }
    if (object->IsString()) {
        if (declared.binaryType != NrbfBinaryType::String && declared.binaryType != NrbfBinaryType::Object)
            return Fail(where.Text() + ": a string where " + (declared.className.empty() ? "another type" : declared.className) +
                        " is declared");
        bool fresh;
        std::int32_t id = Lookup(object, fresh);
        if (fresh) {
            Code(Record::BinaryObjectString);
            Int32(id);
            String(object->text);
        } else {
            Code(Record::MemberReference);
            Int32(id);
        }
        return true;
    }
    if (declared.binaryType == NrbfBinaryType::String) return Fail(where.Text() + ": an object where a string is declared");
    Code(Record::MemberReference);
    Int32(Schedule(object));
    return true;
}

bool Emitter::Class(const NrbfObject& object, std::int32_t id) {
    if (!object.classInfo) return Fail("class instance without a class");
    const NrbfClassInfo& info = *object.classInfo;
    if (object.values.size() != info.memberTypes.size() || info.memberNames.size() != info.memberTypes.size())
        return Fail(info.name + ": member values do not match the class's members");
    if (const std::int32_t* seen = _classes.Find(&info)) {
        Code(Record::ClassWithId);
        Int32(id);
        Int32(*seen);
    } else {
        _classes.Insert(&info, id);
        std::int32_t library = info.IsSystem() ? 0 : LibraryId(info.library);
        for (const NrbfType& t : info.memberTypes) AnnounceLibrary(t);
        Code(info.IsSystem() ? Record::SystemClassWithMembersAndTypes : Record::ClassWithMembersAndTypes);
        Int32(id);
        String(info.name);
        Int32(static_cast<std::int32_t>(info.memberNames.size()));
        for (const std::string& name : info.memberNames) String(name);
        for (const NrbfType& t : info.memberTypes) Byte(static_cast<std::uint8_t>(t.binaryType));
        for (const NrbfType& t : info.memberTypes) TypeInfo(t);
        if (!info.IsSystem()) Int32(library);
    }
    for (std::size_t i = 0; i < info.memberTypes.size(); ++i)
        if (!Value(object.values[i], info.memberTypes[i], Where{&info, i})) return false;
    return true;
}

bool Emitter::Array(const NrbfObject& object, std::int32_t id) {
    const NrbfType& type = object.elementType;
    std::size_t total = 1;
    for (std::int32_t l : object.lengths) {
        if (l < 0) return Fail("array with a negative length");
        total *= static_cast<std::size_t>(l);
    }
    if (object.lengths.empty() || object.Count() != total) return Fail("array lengths do not match its elements");
    bool plain = object.shape == NrbfArrayShape::Single && object.lengths.size() == 1 &&
                 (object.lowerBounds.empty() || object.lowerBounds[0] == 0);
    bool primitive = type.binaryType == NrbfBinaryType::Primitive;
    if (plain && primitive) {
        Code(Record::ArraySinglePrimitive);
        Int32(id);
        Int32(object.lengths[0]);
        Byte(static_cast<std::uint8_t>(type.primitive));
    } else if (plain && type.binaryType == NrbfBinaryType::String) {
        Code(Record::ArraySingleString);
        Int32(id);
        Int32(object.lengths[0]);
    } else if (plain && type.binaryType == NrbfBinaryType::Object) {
        Code(Record::ArraySingleObject);
        Int32(id);
        Int32(object.lengths[0]);
    } else {
        AnnounceLibrary(type);
        bool offsets = !object.lowerBounds.empty();
        if (offsets && object.lowerBounds.size() != object.lengths.size())
            return Fail("array bounds do not match its rank");
        ArrayType kind = object.shape == NrbfArrayShape::Rectangular ? ArrayType::Rectangular
                         : object.shape == NrbfArrayShape::Jagged    ? ArrayType::Jagged
                                                                     : ArrayType::Single;
        if (offsets) kind = static_cast<ArrayType>(static_cast<std::uint8_t>(kind) + 3);
        Code(Record::BinaryArray);
        Int32(id);
        Byte(static_cast<std::uint8_t>(kind));
        Int32(static_cast<std::int32_t>(object.lengths.size()));
        for (std::int32_t l : object.lengths) Int32(l);
        for (std::int32_t b : object.lowerBounds) Int32(b);
        Byte(static_cast<std::uint8_t>(type.binaryType));
        TypeInfo(type);
    }
    if (object.IsByteArray()) {
        _out.append(object.bytes.data(), object.bytes.size());
        return true;
    }
    const Where where;
    std::int32_t nulls = 0;
    for (const NrbfValue& e : object.elements) {
        bool isNull = !primitive && (std::holds_alternative<std::monostate>(e) ||
                                     (std::holds_alternative<NrbfObject*>(e) && !std::get<NrbfObject*>(e)));
        if (isNull) {
            ++nulls;
            continue;
        }
        if (nulls) Nulls(nulls), nulls = 0;
        if (!Value(e, type, where)) return false;
    }
    if (nulls) Nulls(nulls);
    return true;
}

bool Emitter::Object(const NrbfObject& object, std::int32_t id) {
    switch (object.kind) {
    case NrbfObject::Kind::Class: return Class(object, id);
    case NrbfObject::Kind::Array: return Array(object, id);
    case NrbfObject::Kind::String:
        Code(Record::BinaryObjectString);
        Int32(id);
        String(object.text);
        return true;
    }
    return Fail("object of unknown kind");
}

bool Emitter::Run(const NrbfObject& root) {
    Code(Record::SerializedStreamHeader);
    Int32(1);
    Int32(-1);
    Int32(1);
    Int32(0);
    Schedule(&root);
    while (_queued < _queue.size()) {
        const NrbfObject* next = _queue[_queued++];
        if (!Object(*next, _ids[next->serial])) return false;
    }
    Code(Record::MessageEnd);
    return true;
}

}  // namespace

bool NrbfWriter::Write(const NrbfObject& root, std::string& out, std::string& error) {
    std::size_t start = out.size();
    Emitter emitter(out);
    if (emitter.Run(root)) return true;
    error = emitter.Error();
    out.resize(start);
    return false;
}

}  // namespace eng
