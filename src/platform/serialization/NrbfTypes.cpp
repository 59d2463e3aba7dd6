/*
 * Each factory sets the fields its kind uses and leaves the others at their defaults. Equality
 * looks at the kind first and then at those same fields, so values left in unused ones never make
 * two types differ.
 */
#include "platform/serialization/NrbfTypes.h"

#include <utility>

namespace platform {

NrbfMemberType NrbfMemberType::Primitive(NrbfPrimitiveType type) {
    NrbfMemberType t;
    t.binaryType = NrbfBinaryType::Primitive;
    t.primitive = type;
    return t;
}

NrbfMemberType NrbfMemberType::String() {
    NrbfMemberType t;
    t.binaryType = NrbfBinaryType::String;
    return t;
}

NrbfMemberType NrbfMemberType::SystemClass(std::string name) {
    NrbfMemberType t;
    t.binaryType = NrbfBinaryType::SystemClass;
    t.className = std::move(name);
    return t;
}

NrbfMemberType NrbfMemberType::Class(std::string name, std::string library) {
    NrbfMemberType t;
    t.binaryType = NrbfBinaryType::Class;
    t.className = std::move(name);
    t.library = std::move(library);
    return t;
}

// Class types with one className but different libraries are unequal, while for SystemClass the
// library is ignored. Kinds under default carry no extra data, so a matching kind is enough.
bool NrbfMemberType::operator==(const NrbfMemberType& other) const {
    if (binaryType != other.binaryType) {
        return false;
    }
    switch (binaryType) {
        case NrbfBinaryType::Primitive:
        case NrbfBinaryType::PrimitiveArray:
            return primitive == other.primitive;
        case NrbfBinaryType::SystemClass:
            return className == other.className;
        case NrbfBinaryType::Class:
            return className == other.className && library == other.library;
        default:
            return true;
    }
}

}  // namespace platform
