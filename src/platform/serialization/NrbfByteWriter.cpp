/*
 * Encodes values into a growing byte buffer. The writes claim their bytes through Room, which
 * calls Grow when space runs out, and Take hands over the finished bytes. The vector's size is the
 * space available, while size_ counts what has been written.
 */
#include "platform/serialization/NrbfByteWriter.h"

#include <algorithm>
#include <cstring>
#include <type_traits>
#include <utility>
#include <variant>

namespace platform {

void NrbfByteWriter::Grow(std::size_t count) {
    // Doubling keeps the number of copies low over many small writes. The second term covers a
    // single write larger than that, and 256 the first one.
    buffer_.resize(std::max({buffer_.size() * 2, size_ + count, std::size_t{256}}));
}

void NrbfByteWriter::Reserve(std::size_t size) {
    if (size > buffer_.size()) {
        buffer_.resize(size);
    }
}

std::vector<std::uint8_t> NrbfByteWriter::Take() {
    // Cuts off the room grown ahead, which holds no written data.
    buffer_.resize(size_);
    size_ = 0;
    return std::move(buffer_);
}

// One null takes one byte, 2 to 255 take two, and longer runs take five.
void NrbfByteWriter::WriteNullRun(std::int32_t count) {
    if (count <= 0) return;
    if (count == 1) {
        WriteRecordType(NrbfRecordType::ObjectNull);
    } else if (count < 256) {
        WriteRecordType(NrbfRecordType::ObjectNullMultiple256);
        WriteByte(static_cast<std::uint8_t>(count));
    } else {
        WriteRecordType(NrbfRecordType::ObjectNullMultiple);
        WriteInt32(count);
    }
}

void NrbfByteWriter::WriteString(std::string_view text) {
    auto length = static_cast<std::uint32_t>(text.size());
    // Writes seven bits at a time, lowest first, with the high bit set while more follow: 300
    // becomes AC 02.
    while (length >= 0x80) {
        WriteByte(static_cast<std::uint8_t>(length | 0x80));
        length >>= 7;
    }
    WriteByte(static_cast<std::uint8_t>(length));
    // An empty view may hold a null pointer, which memcpy must not be given.
    if (!text.empty()) {
        std::memcpy(Room(text.size()), text.data(), text.size());
    }
}

void NrbfByteWriter::WritePrimitive(const NrbfValue& value) {
    std::visit(
        [this](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, bool>) {
                WriteBoolean(v);
            } else if constexpr (std::is_same_v<T, float>) {
                WriteSingle(v);
            } else if constexpr (std::is_same_v<T, double>) {
                WriteLittleEndian<8>(std::bit_cast<std::uint64_t>(v));
            } else if constexpr (std::is_integral_v<T>) {
                // Widening a negative number repeats its sign bit, and only the low bytes are
                // written: a 16-bit -2 becomes FE FF.
                WriteLittleEndian<sizeof(T)>(static_cast<std::uint64_t>(v));
            }
        },
        value);
}

}  // namespace platform
