/*
 * Turns single records into bytes appended to the output string, keeping the numbering that ties
 * them together. Objects and libraries draw ids from one counter, so the order of calls decides
 * the ids in the stream. A library's record cannot sit inside another record, so ClassRecord and
 * TypedArray announce libraries before writing their own first byte. Array methods stop after the
 * head of the record, and the caller must supply exactly the elements it promised.
 */
#include "engine/nrbf/NrbfRecordWriter.h"

#include "engine/nrbf/NrbfRecords.h"

namespace eng {

using nrbf::ArrayType;
using nrbf::Record;

void NrbfRecordWriter::Header() {
    Byte(static_cast<std::uint8_t>(Record::SerializedStreamHeader));
    Int32(1);
    Int32(-1);
    Int32(1);
    Int32(0);
}

// The length goes out seven bits at a time, lowest first, with the top bit set while more follow:
// 300 becomes AC 02. The do loop makes an empty string still write its single zero byte.
void NrbfRecordWriter::String(std::string_view s) {
    auto n = static_cast<std::uint32_t>(s.size());
    do {
        std::uint8_t b = n & 0x7F;
        n >>= 7;
        if (n) b |= 0x80;
        Byte(b);
    } while (n);
    _out.append(s.data(), s.size());
}

std::int32_t NrbfRecordWriter::LibraryId(std::string_view name) {
    // Nearly every class of a graph names the same library: compare with the last one before hashing.
    if (_lastLibraryId != 0 && name == _lastLibrary) return _lastLibraryId;
    if (const std::int32_t* id = _libraries.Find(name)) return *id;
    std::int32_t id = _nextId++;
    _libraries.Insert(name, id);
    _lastLibrary = name;
    _lastLibraryId = id;
    // The library took an id from the objects' counter; forgetting the last object makes the next
    // Lookup move that counter on even for the same object.
    _previous = nullptr;
    Byte(static_cast<std::uint8_t>(Record::BinaryLibrary));
    Int32(id);
    String(name);
    return id;
}

void NrbfRecordWriter::TypeInfo(const NrbfType& type) {
    switch (type.binaryType) {
    case NrbfBinaryType::Primitive:
    case NrbfBinaryType::PrimitiveArray: Byte(static_cast<std::uint8_t>(type.primitive)); break;
    case NrbfBinaryType::SystemClass: String(type.className); break;
    case NrbfBinaryType::Class:
        String(type.className);
        // The library must have been announced by now: a new one would put its BinaryLibrary
        // record in the middle of the record being written.
        Int32(LibraryId(type.library));
        break;
    default: break;
    }
}

void NrbfRecordWriter::ClassRecord(const NrbfClassInfo& info, std::int32_t id) {
    // Classes are told apart by the address of their info, so equal metadata at two addresses is
    // written twice.
    if (const std::int32_t* seen = _classes.Find(&info)) {
        Byte(static_cast<std::uint8_t>(Record::ClassWithId));
        Int32(id);
        Int32(*seen);
        return;
    }
    _classes.Insert(&info, id);
    std::int32_t library = info.IsSystem() ? 0 : LibraryId(info.library);
    for (const NrbfType& t : info.memberTypes) Announce(t);
    Byte(static_cast<std::uint8_t>(info.IsSystem() ? Record::SystemClassWithMembersAndTypes
                                                   : Record::ClassWithMembersAndTypes));
    Int32(id);
    String(info.name);
    Int32(static_cast<std::int32_t>(info.memberNames.size()));
    for (const std::string& name : info.memberNames) String(name);
    for (const NrbfType& t : info.memberTypes) Byte(static_cast<std::uint8_t>(t.binaryType));
    for (const NrbfType& t : info.memberTypes) TypeInfo(t);
    if (!info.IsSystem()) Int32(library);
}

// Expects a count of at least 1. A run of 255 still fits the one-byte form; 256 takes the
// four-byte one.
void NrbfRecordWriter::Nulls(std::int32_t count) {
    if (count == 1) {
        Null();
    } else if (count < 256) {
        Byte(static_cast<std::uint8_t>(Record::ObjectNullMultiple256));
        Byte(static_cast<std::uint8_t>(count));
    } else {
        Byte(static_cast<std::uint8_t>(Record::ObjectNullMultiple));
        Int32(count);
    }
}

void NrbfRecordWriter::PrimitiveArray(std::int32_t id, std::int32_t length, NrbfPrimitive type) {
    Byte(static_cast<std::uint8_t>(Record::ArraySinglePrimitive));
    Int32(id);
    Int32(length);
    Byte(static_cast<std::uint8_t>(type));
}

void NrbfRecordWriter::StringArray(std::int32_t id, std::int32_t length) {
    Byte(static_cast<std::uint8_t>(Record::ArraySingleString));
    Int32(id);
    Int32(length);
}

void NrbfRecordWriter::ObjectArray(std::int32_t id, std::int32_t length) {
    Byte(static_cast<std::uint8_t>(Record::ArraySingleObject));
    Int32(id);
    Int32(length);
}

void NrbfRecordWriter::TypedArray(std::int32_t id, std::int32_t length, const NrbfType& type) {
    Announce(type);
    Byte(static_cast<std::uint8_t>(Record::BinaryArray));
    Int32(id);
    Byte(static_cast<std::uint8_t>(ArrayType::Single));
    Int32(1);
    Int32(length);
    Byte(static_cast<std::uint8_t>(type.binaryType));
    TypeInfo(type);
}

}  // namespace eng
