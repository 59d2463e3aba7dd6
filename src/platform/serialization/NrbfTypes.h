#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Type vocabulary of MS-NRBF (the .NET binary object-graph format) as far as plain record
// graphs need it. Numeric values are the ones written in the stream.
namespace platform {

enum class NrbfRecordType : std::uint8_t {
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

// Primitive types this reader and writer carry. Char, Decimal, TimeSpan and DateTime are
// refused: no plain record of the game uses them.
enum class NrbfPrimitiveType : std::uint8_t {
    Boolean = 1,
    Byte = 2,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
};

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

// Declared type of a member or of an array's elements. `primitive` is meaningful for Primitive
// and PrimitiveArray, `className` for SystemClass and Class, `library` (the full library name,
// not its stream id) for Class only.
struct NrbfMemberType {
    NrbfBinaryType binaryType = NrbfBinaryType::Object;
    NrbfPrimitiveType primitive = NrbfPrimitiveType::Int32;
    std::string className;
    std::string library;

    static NrbfMemberType Primitive(NrbfPrimitiveType type);
    static NrbfMemberType String();
    static NrbfMemberType SystemClass(std::string name);
    static NrbfMemberType Class(std::string name, std::string library);

    bool operator==(const NrbfMemberType& other) const;
};

// A class as the stream describes it: its full name, its library (empty for classes of the
// platform's own class library, which the stream writes without a library record) and its
// members in stream order.
struct NrbfClassInfo {
    std::string name;
    std::string library;
    std::vector<std::string> memberNames;
    std::vector<NrbfMemberType> memberTypes;

    bool IsSystemClass() const { return library.empty(); }
    bool operator==(const NrbfClassInfo& other) const = default;
};

}  // namespace platform
