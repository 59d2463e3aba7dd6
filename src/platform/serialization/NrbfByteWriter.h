#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/serialization/NrbfTypes.h"
#include "platform/serialization/NrbfValue.h"

namespace platform {

// Appends little-endian values to a byte buffer in the encodings of MS-NRBF. A save writes
// thousands of small values, so each lands with one bounds check and a store into room the
// buffer grew ahead.
class NrbfByteWriter {
  public:
    void WriteByte(std::uint8_t value) { *Room(1) = value; }
    void WriteRecordType(NrbfRecordType type) { WriteByte(static_cast<std::uint8_t>(type)); }
    void WriteInt32(std::int32_t value) { WriteLittleEndian<4>(static_cast<std::uint32_t>(value)); }
    void WriteSingle(float value) { WriteLittleEndian<4>(std::bit_cast<std::uint32_t>(value)); }
    void WriteBoolean(bool value) { WriteByte(value ? 1 : 0); }
    // The text's UTF-8 bytes behind their 7-bit encoded length.
    void WriteString(std::string_view text);
    // A primitive value in its own width; the caller has checked that it is one.
    void WritePrimitive(const NrbfValue& value);

    // A reference to the record with `id`.
    void WriteMemberReference(std::int32_t id) {
        WriteRecordType(NrbfRecordType::MemberReference);
        WriteInt32(id);
    }
    // An object `id` of the class already described by object `classId`.
    void WriteClassWithId(std::int32_t id, std::int32_t classId) {
        WriteRecordType(NrbfRecordType::ClassWithId);
        WriteInt32(id);
        WriteInt32(classId);
    }
    // `count` nulls in a row in the fewest bytes; nothing for none.
    void WriteNullRun(std::int32_t count);

    // Room for `size` bytes in all, so a writer that knows roughly what it will write grows its
    // buffer once.
    void Reserve(std::size_t size);
    std::vector<std::uint8_t> Take();

  private:
    // The next `count` bytes of the buffer, for the caller to fill.
    std::uint8_t* Room(std::size_t count) {
        if (buffer_.size() - size_ < count) {
            Grow(count);
        }
        std::uint8_t* at = buffer_.data() + size_;
        size_ += count;
        return at;
    }
    void Grow(std::size_t count);

    template <int kBytes>
    void WriteLittleEndian(std::uint64_t value) {
        std::uint8_t* at = Room(kBytes);
        for (int i = 0; i < kBytes; ++i) {
            at[i] = static_cast<std::uint8_t>(value >> (8 * i));
        }
    }

    std::vector<std::uint8_t> buffer_;  // the first size_ bytes are written
    std::size_t size_ = 0;
};

}  // namespace platform
