#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/serialization/NrbfTypes.h"
#include "platform/serialization/NrbfValue.h"

namespace platform {

// Appends little-endian values to a byte buffer in the encodings of MS-NRBF.
class NrbfByteWriter {
  public:
    void WriteByte(std::uint8_t value) { bytes_.push_back(value); }
    void WriteRecordType(NrbfRecordType type) { WriteByte(static_cast<std::uint8_t>(type)); }
    void WriteInt32(std::int32_t value);
    // The text's UTF-8 bytes behind their 7-bit encoded length.
    void WriteString(std::string_view text);
    // A primitive value in its own width; the caller has checked that it is one.
    void WritePrimitive(const NrbfValue& value);

    std::vector<std::uint8_t> Take() { return std::move(bytes_); }

  private:
    void WriteLittleEndian(std::uint64_t value, int count);

    std::vector<std::uint8_t> bytes_;
};

}  // namespace platform
