// The record codes of the .NET remoting binary format, shared by its reader and writer.
#pragma once

#include <cstdint>

namespace eng::nrbf {

enum class Record : std::uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
};

enum class ArrayType : std::uint8_t {
    Single = 0,
    Jagged = 1,
    Rectangular = 2,
    SingleOffset = 3,
    JaggedOffset = 4,
    RectangularOffset = 5,
};

// Bytes a primitive takes in the stream; variable-length types (Char, Decimal) answer their least size.
inline int PrimitiveSize(std::uint8_t code) {
    switch (code) {
    case 1: case 2: case 3: case 5: case 10: return 1;
    case 7: case 14: return 2;
    case 8: case 11: case 15: return 4;
    case 6: case 9: case 12: case 13: case 16: return 8;
    default: return 0;
    }
}

}  // namespace eng::nrbf
