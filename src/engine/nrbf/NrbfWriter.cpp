/*
 * Serialises an object graph breadth first, without recursing into referenced objects. Emitter
 * starts a queue with the root; writing an object's members or elements emits references and adds
 * each object met for the first time to the end of that queue, until it runs dry. Ids come from
 * the record writer and are kept in a table indexed by object serial, which is also how a cycle or
 * a shared object is recognised. Values are checked against their declared types while bytes are
 * already going out, so a failure leaves a partial stream that the public entry point cuts off.
 */
#include "engine/nrbf/NrbfWriter.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

#include "engine/nrbf/NrbfRecordWriter.h"
#include "engine/nrbf/NrbfRecords.h"

namespace eng {

namespace {

using nrbf::ArrayType;
using nrbf::Record;

// Names the member or element being written, for messages; built only when something fails.
struct Where {
    // Null for array elements, which have no class or member name to report.
    const NrbfClassInfo* info = nullptr;
    std::size_t member = 0;
    std::string Text() const {
        return info ? info->name + "." + info->memberNames[member] : std::string("array element");
    }
};

class Emitter {
public:
    explicit Emitter(std::string& out) : _w(out) {}

    bool Run(const NrbfObject& root);
    const std::string& Error() const { return _error; }

private:
    NrbfRecordWriter _w;
    std::string _error;
    std::vector<std::int32_t> _ids;  // by object serial; 0 for objects not met yet
    // Holds plain pointers into the caller's graph, which must stay alive and unchanged until Run
    // returns. Written entries are not removed; _queued just moves past them.
    std::vector<const NrbfObject*> _queue;
    std::size_t _queued = 0;  // how many of _queue are written

    // Keeps the first message only, and answers false so that a caller can fail and return in one
    // statement.
    bool Fail(std::string message) {
        if (_error.empty()) _error = std::move(message);
        return false;
    }

    void Code(Record r) { _w.Byte(static_cast<std::uint8_t>(r)); }
    void Byte(std::uint8_t b) { _w.Byte(b); }
    template <typename T> void Raw(T v) { _w.Raw(v); }
    void Int32(std::int32_t v) { _w.Int32(v); }
    void String(std::string_view s) { _w.String(s); }

    // Serials must be unique within the graph, since two objects sharing one would share an id.
    // The table at least doubles when it grows: with 4 slots, serial 4 gives max(5, 8) = 8. Growth
    // moves the slots, so the returned reference holds only until the next call.
    std::int32_t& IdSlot(const NrbfObject* object) {
        if (object->serial >= _ids.size()) _ids.resize(std::max<std::size_t>(object->serial + 1, _ids.size() * 2), 0);
        return _ids[object->serial];
    }
    // The id of an object, scheduling it for writing when it is new.
    std::int32_t Schedule(const NrbfObject* object) {
        bool fresh;
        std::int32_t id = _w.Lookup(object, IdSlot(object), fresh);
        if (fresh) _queue.push_back(object);
        return id;
    }

    bool Primitive(const NrbfValue& v, NrbfPrimitive type, const Where& where);
    bool Value(const NrbfValue& v, const NrbfType& declared, const Where& where);
    bool Object(const NrbfObject& object, std::int32_t id);
    bool Class(const NrbfObject& object, std::int32_t id);
    bool Array(const NrbfObject& object, std::int32_t id);
};

bool Emitter::Primitive(const NrbfValue& v, NrbfPrimitive type, const Where& where) {
    // std::get throws when the variant holds another type, so a mismatch has to be turned into a
    // message before the switch.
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
    // A decimal travels as length-prefixed text, not as a fixed number of bytes.
    case NrbfPrimitive::Decimal: String(std::get<NrbfDecimal>(v).text); break;
    case NrbfPrimitive::Char: {
        char32_t c = std::get<NrbfChar>(v).value;
        // Surrogates and values past 10FFFF have no UTF-8 form. The others take one to four bytes
        // with no length in front, as the first byte tells it: U+20AC becomes E2 82 AC.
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

// Only a value declared primitive goes out bare, because the type is already in the class or array
// metadata. Whatever else comes through here begins with a record code that tells a reader what
// follows.
bool Emitter::Value(const NrbfValue& v, const NrbfType& declared, const Where& where) {
    if (declared.binaryType == NrbfBinaryType::Primitive) return Primitive(v, declared.primitive, where);
    if (std::holds_alternative<std::monostate>(v)) {
        Code(Record::ObjectNull);
        return true;
    }
    if (!std::holds_alternative<NrbfObject*>(v)) {
        if (declared.binaryType != NrbfBinaryType::Object)
            return Fail(where.Text() + ": a primitive where an object is declared");
        // The declaration says only Object, so the type is taken from the value itself and written
        // in front of it.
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
        // Strings are written in place and do not enter the queue; the slot filled here turns
        // later uses of the same object into references.
        _w.StringValue(object, IdSlot(object), object->text);
        return true;
    }
    if (declared.binaryType == NrbfBinaryType::String) return Fail(where.Text() + ": an object where a string is declared");
    Code(Record::MemberReference);
    // Only the id is written here. A new object's own record follows later from the queue, so
    // references may point forward in the stream.
    Int32(Schedule(object));
    return true;
}

bool Emitter::Class(const NrbfObject& object, std::int32_t id) {
    if (!object.classInfo) return Fail("class instance without a class");
    const NrbfClassInfo& info = *object.classInfo;
    // Checked before the record is begun, because the loop below indexes the values and Where
    // indexes the names by member type position.
    if (object.values.size() != info.memberTypes.size() || info.memberNames.size() != info.memberTypes.size())
        return Fail(info.name + ": member values do not match the class's members");
    _w.ClassRecord(info, id);
    for (std::size_t i = 0; i < info.memberTypes.size(); ++i)
        if (!Value(object.values[i], info.memberTypes[i], Where{&info, i})) return false;
    return true;
}

// Picks the shortest record that can describe the array, then writes the elements in stored order.
// Lengths of 2 and 3 require 6 elements; a length of 0 requires none.
bool Emitter::Array(const NrbfObject& object, std::int32_t id) {
    const NrbfType& type = object.elementType;
    std::size_t total = 1;
    for (std::int32_t l : object.lengths) {
        if (l < 0) return Fail("array with a negative length");
        total *= static_cast<std::size_t>(l);
    }
    // Without lengths the product would stay 1, so an array with no rank is refused explicitly.
    if (object.lengths.empty() || object.Count() != total) return Fail("array lengths do not match its elements");
    // The short array records have no field for rank or lower bounds, so only a one-dimensional
    // array starting at 0 may use them.
    bool plain = object.shape == NrbfArrayShape::Single && object.lengths.size() == 1 &&
                 (object.lowerBounds.empty() || object.lowerBounds[0] == 0);
    bool primitive = type.binaryType == NrbfBinaryType::Primitive;
    if (plain && primitive) {
        _w.PrimitiveArray(id, object.lengths[0], type.primitive);
    } else if (plain && type.binaryType == NrbfBinaryType::String) {
        _w.StringArray(id, object.lengths[0]);
    } else if (plain && type.binaryType == NrbfBinaryType::Object) {
        _w.ObjectArray(id, object.lengths[0]);
    } else {
        // Must come before the record code below, as TypeInfo names the library inside the record.
        _w.Announce(type);
        bool offsets = !object.lowerBounds.empty();
        if (offsets && object.lowerBounds.size() != object.lengths.size())
            return Fail("array bounds do not match its rank");
        ArrayType kind = object.shape == NrbfArrayShape::Rectangular ? ArrayType::Rectangular
                         : object.shape == NrbfArrayShape::Jagged    ? ArrayType::Jagged
                                                                     : ArrayType::Single;
        // Each offset form is numbered 3 above its plain form: Rectangular 2 becomes
        // RectangularOffset 5. The lower bounds are written only for these kinds.
        if (offsets) kind = static_cast<ArrayType>(static_cast<std::uint8_t>(kind) + 3);
        Code(Record::BinaryArray);
        Int32(id);
        Byte(static_cast<std::uint8_t>(kind));
        Int32(static_cast<std::int32_t>(object.lengths.size()));
        for (std::int32_t l : object.lengths) Int32(l);
        for (std::int32_t b : object.lowerBounds) Int32(b);
        Byte(static_cast<std::uint8_t>(type.binaryType));
        _w.TypeInfo(type);
    }
    // Byte arrays keep their content in one block rather than as separate values, so it is copied
    // whole after the head.
    if (object.IsByteArray()) {
        _w.Out().append(object.bytes.data(), object.bytes.size());
        return true;
    }
    const Where where;
    std::int32_t nulls = 0;
    for (const NrbfValue& e : object.elements) {
        // Folding is for reference elements; primitive elements have no record codes, so a null
        // among them is left to Value's type check.
        bool isNull = !primitive && (std::holds_alternative<std::monostate>(e) ||
                                     (std::holds_alternative<NrbfObject*>(e) && !std::get<NrbfObject*>(e)));
        if (isNull) {
            ++nulls;
            continue;
        }
        // The pending run must go out before the next value to keep positions right: a, null,
        // null, b becomes a, a run of 2, b.
        if (nulls) _w.Nulls(nulls), nulls = 0;
        if (!Value(e, type, where)) return false;
    }
    // A run that reaches the end of the array has no later value to flush it.
    if (nulls) _w.Nulls(nulls);
    return true;
}

bool Emitter::Object(const NrbfObject& object, std::int32_t id) {
    switch (object.kind) {
    case NrbfObject::Kind::Class: return Class(object, id);
    case NrbfObject::Kind::Array: return Array(object, id);
    case NrbfObject::Kind::String:
        // Value writes member and element strings in place, so this case serves a root that is
        // itself a string.
        Code(Record::BinaryObjectString);
        Int32(id);
        String(object.text);
        return true;
    }
    return Fail("object of unknown kind");
}

bool Emitter::Run(const NrbfObject& root) {
    _w.Header();
    // The header has already named object 1 as the root, so the root must be the first thing to
    // take an id.
    Schedule(&root);
    while (_queued < _queue.size()) {
        // The pointer is copied out first, because writing the object can push to the queue and
        // move its storage.
        const NrbfObject* next = _queue[_queued++];
        if (!Object(*next, _ids[next->serial])) return false;
    }
    _w.End();
    return true;
}

}  // namespace

bool NrbfWriter::Write(const NrbfObject& root, std::string& out, std::string& error) {
    // The caller's string may already hold data; cutting back to this size on failure removes only
    // what was added here.
    std::size_t start = out.size();
    Emitter emitter(out);
    if (emitter.Run(root)) return true;
    error = emitter.Error();
    out.resize(start);
    return false;
}

}  // namespace eng
