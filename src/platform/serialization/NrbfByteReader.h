#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "platform/serialization/NrbfTypes.h"
#include "platform/serialization/NrbfValue.h"

namespace platform {

// Little-endian cursor over a stream that never reads past its end: every read first checks
// the bytes left and raises NrbfFormatError, naming the byte offset, when they do not suffice.
class NrbfByteReader {
  public:
    explicit NrbfByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::size_t Offset() const { return offset_; }
    std::size_t Remaining() const { return bytes_.size() - offset_; }

    std::uint8_t ReadByte();
    std::int32_t ReadInt32();
    // A count or length: an Int32 that must not be negative.
    std::int32_t ReadLength(const char* what);
    // A string with its 7-bit encoded length prefix; the text must be valid UTF-8.
    std::string ReadString();
    NrbfValue ReadPrimitive(NrbfPrimitiveType type);
    // A primitive type code, refused unless the reader supports the type.
    NrbfPrimitiveType ReadPrimitiveType();

    [[noreturn]] void Fail(const std::string& what) const;
    [[noreturn]] static void FailAt(std::size_t offset, const std::string& what);

  private:
    void Need(std::size_t count, const char* what) const;
    std::uint64_t ReadLittleEndian(std::size_t count);

    std::span<const std::uint8_t> bytes_;
    std::size_t offset_ = 0;
};

}  // namespace platform
