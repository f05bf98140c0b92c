// The records of a .NET remoting binary stream, written one at a time with the runtime formatter's
// numbering: object ids, libraries announced before first use, class metadata repeated by id, strings
// inline at their first use and by reference afterwards, runs of null elements folded. The graph writer
// walks an NrbfGraph over it; a caller that knows its own classes can walk them directly and get the
// same bytes.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "engine/nrbf/NrbfFlatMap.h"
#include "engine/nrbf/NrbfGraph.h"

namespace eng {

class NrbfRecordWriter {
public:
    explicit NrbfRecordWriter(std::string& out) : _out(out) {}

    std::string& Out() { return _out; }

    // The stream header naming object 1 as the root, and the end record.
    void Header();
    void End() { Byte(11); }

    // Ids as the runtime's formatter hands them out: its counter moves on at every lookup of an object,
    // found or new, except a lookup of the very object looked up last; a new object takes the count before
    // the move. `slot` holds the object's id (0 until it is met) and `object` is what makes it itself.
    std::int32_t Lookup(const void* object, std::int32_t& slot, bool& fresh) {
        fresh = false;
        if (object == _previous) return slot;
        _previous = object;
        std::int32_t count = _nextId++;
        if (slot == 0) {
            slot = count;
            fresh = true;
        }
        return slot;
    }
    // The id of a library, announced with a record of its own when new. `name` must outlive the writer.
    std::int32_t LibraryId(std::string_view name);
    // Announces the library of a class type, as the formatter does before a record that names it.
    void Announce(const NrbfType& type) {
        if (type.binaryType == NrbfBinaryType::Class) LibraryId(type.library);
    }

    // A class instance's record: its metadata at the first instance of `info` (which must outlive the
    // writer), a reference to that afterwards. The member values follow.
    void ClassRecord(const NrbfClassInfo& info, std::int32_t id);
    // A string where a member or element is expected: inline when new, a reference otherwise.
    void StringValue(const void* object, std::int32_t& slot, std::string_view text) {
        bool fresh;
        std::int32_t id = Lookup(object, slot, fresh);
        if (fresh) {
            Byte(6);
            Int32(id);
            String(text);
        } else {
            Reference(id);
        }
    }
    void Reference(std::int32_t id) {
        Byte(9);
        Int32(id);
    }
    void Null() { Byte(10); }
    void Nulls(std::int32_t count);

    // Array records up to their elements.
    void PrimitiveArray(std::int32_t id, std::int32_t length, NrbfPrimitive type);
    void StringArray(std::int32_t id, std::int32_t length);
    void ObjectArray(std::int32_t id, std::int32_t length);
    // A one-dimensional array of a class, string-array, object-array or primitive-array type.
    void TypedArray(std::int32_t id, std::int32_t length, const NrbfType& type);

    void Byte(std::uint8_t b) { _out += static_cast<char>(b); }
    void Bool(bool b) { Byte(b ? 1 : 0); }
    template <typename T> void Raw(T v) {
        char buf[sizeof(T)];
        std::memcpy(buf, &v, sizeof(T));
        _out.append(buf, sizeof(T));
    }
    void Int32(std::int32_t v) { Raw(v); }
    // A length-prefixed string.
    void String(std::string_view s);
    void TypeInfo(const NrbfType& type);

private:
    std::string& _out;
    std::int32_t _nextId = 1;
    const void* _previous = nullptr;
    NrbfFlatMap<const NrbfClassInfo*, std::int32_t> _classes;
    NrbfFlatMap<std::string_view, std::int32_t> _libraries;
    std::string_view _lastLibrary;
    std::int32_t _lastLibraryId = 0;
};

}  // namespace eng
