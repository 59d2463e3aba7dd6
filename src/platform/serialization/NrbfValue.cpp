/*
 * Makes shared strings and classifies values by which variant alternative they hold.
 */
#include "platform/serialization/NrbfValue.h"

#include <utility>

namespace platform {

// A new pointer comes from each call, so the same text made twice counts as two records.
NrbfString MakeNrbfString(std::string text) {
    return std::make_shared<const std::string>(std::move(text));
}

// The case labels are positions in the NrbfValue variant, so reordering its alternatives means
// renumbering here. Index 0 (null) and 12 to 14 (string, object, array) give nullopt.
std::optional<NrbfPrimitiveType> NrbfPrimitiveTypeOf(const NrbfValue& value) {
    using P = NrbfPrimitiveType;
    switch (value.index()) {
        case 1:
            return P::Boolean;
        case 2:
            return P::Byte;
        case 3:
            return P::SByte;
        case 4:
            return P::Int16;
        case 5:
            return P::UInt16;
        case 6:
            return P::Int32;
        case 7:
            return P::UInt32;
        case 8:
            return P::Int64;
        case 9:
            return P::UInt64;
        case 10:
            return P::Single;
        case 11:
            return P::Double;
        default:
            return std::nullopt;
    }
}

std::size_t NrbfPrimitiveSize(NrbfPrimitiveType type) {
    using P = NrbfPrimitiveType;
    switch (type) {
        case P::Boolean:
        case P::Byte:
        case P::SByte:
            return 1;
        case P::Int16:
        case P::UInt16:
            return 2;
        case P::Int32:
        case P::UInt32:
        case P::Single:
            return 4;
        case P::Int64:
        case P::UInt64:
        case P::Double:
            return 8;
    }
    // Reached only by a number cast to the enum that matches no enumerator.
    return 0;
}

bool IsNrbfNull(const NrbfValue& value) {
    return std::holds_alternative<std::monostate>(value);
}

}  // namespace platform
