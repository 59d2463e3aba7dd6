#include "platform/serialization/NrbfByteWriter.h"

#include <bit>
#include <type_traits>
#include <variant>

namespace platform {

void NrbfByteWriter::WriteLittleEndian(std::uint64_t value, int count) {
    for (int i = 0; i < count; ++i) {
        bytes_.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

void NrbfByteWriter::WriteInt32(std::int32_t value) {
    WriteLittleEndian(static_cast<std::uint32_t>(value), 4);
}

void NrbfByteWriter::WriteString(std::string_view text) {
    auto length = static_cast<std::uint32_t>(text.size());
    while (length >= 0x80) {
        WriteByte(static_cast<std::uint8_t>(length | 0x80));
        length >>= 7;
    }
    WriteByte(static_cast<std::uint8_t>(length));
    bytes_.insert(bytes_.end(), text.begin(), text.end());
}

void NrbfByteWriter::WritePrimitive(const NrbfValue& value) {
    std::visit(
        [this](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, bool>) {
                WriteByte(v ? 1 : 0);
            } else if constexpr (std::is_same_v<T, float>) {
                WriteLittleEndian(std::bit_cast<std::uint32_t>(v), 4);
            } else if constexpr (std::is_same_v<T, double>) {
                WriteLittleEndian(std::bit_cast<std::uint64_t>(v), 8);
            } else if constexpr (std::is_integral_v<T>) {
                WriteLittleEndian(static_cast<std::uint64_t>(v), sizeof(T));
            }
        },
        value);
}

}  // namespace platform
