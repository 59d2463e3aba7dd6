#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "platform/serialization/NrbfTypes.h"

namespace platform {

class NrbfObject;
class NrbfArray;

// Strings, objects and arrays are held by shared pointer: two slots holding the same pointer
// are one record of the stream (written once, referred to after), as with the object identity
// that the format preserves. Distinct pointers with equal content are distinct records.
using NrbfString = std::shared_ptr<const std::string>;
using NrbfObjectPtr = std::shared_ptr<const NrbfObject>;
using NrbfArrayPtr = std::shared_ptr<const NrbfArray>;

// One member value or array slot. The primitive alternatives stand for the primitive type of
// the same width and signedness (bool is Boolean, float is Single and so on); monostate is null.
using NrbfValue =
    std::variant<std::monostate, bool, std::uint8_t, std::int8_t, std::int16_t, std::uint16_t,
                 std::int32_t, std::uint32_t, std::int64_t, std::uint64_t, float, double,
                 NrbfString, NrbfObjectPtr, NrbfArrayPtr>;

NrbfString MakeNrbfString(std::string text);

// The primitive type a value carries, or nothing for null, strings, objects and arrays.
std::optional<NrbfPrimitiveType> NrbfPrimitiveTypeOf(const NrbfValue& value);

// Bytes of one value of a primitive type in the stream.
std::size_t NrbfPrimitiveSize(NrbfPrimitiveType type);

bool IsNrbfNull(const NrbfValue& value);

}  // namespace platform
