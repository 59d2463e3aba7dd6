/*
 * Decodes little-endian numbers, length-prefixed strings and primitive values from a byte span.
 * The multi-byte reads go through ReadLittleEndian, which checks the bytes left before it touches
 * them and then moves the offset. Failures are thrown as NrbfFormatError with a byte offset, so
 * callers need no error checks between reads.
 */
#include "platform/serialization/NrbfByteReader.h"

#include <bit>

#include "platform/serialization/NrbfFormatError.h"
#include "platform/serialization/Utf8.h"

namespace platform {

void NrbfByteReader::Fail(const std::string& what) const {
    FailAt(offset_, what);
}

void NrbfByteReader::FailAt(std::size_t offset, const std::string& what) {
    throw NrbfFormatError("at byte " + std::to_string(offset) + ": " + what);
}

// Compares with the bytes left instead of adding to the offset, so a huge count cannot overflow
// the sum.
void NrbfByteReader::Need(std::size_t count, const char* what) const {
    if (count > Remaining()) {
        Fail(std::string(what) + " needs " + std::to_string(count) + " bytes but only " +
             std::to_string(Remaining()) + " are left");
    }
}

// `count` may be at most 8, the bytes of the result. The lowest byte comes first: 2C 01 gives 0x2C
// + 0x01 * 256 = 300.
std::uint64_t NrbfByteReader::ReadLittleEndian(std::size_t count) {
    Need(count, "a value");
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        value |= static_cast<std::uint64_t>(bytes_[offset_ + i]) << (8 * i);
    }
    offset_ += count;
    return value;
}

std::uint8_t NrbfByteReader::ReadByte() {
    return static_cast<std::uint8_t>(ReadLittleEndian(1));
}

std::int32_t NrbfByteReader::ReadInt32() {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(ReadLittleEndian(4)));
}

std::int32_t NrbfByteReader::ReadLength(const char* what) {
    const std::int32_t value = ReadInt32();
    if (value < 0) {
        // The offset already stands behind the four bytes, so it goes back to name where the
        // number starts.
        FailAt(offset_ - 4, std::string(what) + " is negative (" + std::to_string(value) + ")");
    }
    return value;
}

std::string NrbfByteReader::ReadString() {
    const std::size_t start = offset_;
    std::uint32_t length = 0;
    // Each byte gives seven bits, lowest group first, and its high bit says that another follows.
    // AC 02 gives 0x2C + (2 << 7) = 300.
    for (int shift = 0;; shift += 7) {
        if (shift > 28) {
            FailAt(start, "string length prefix is longer than five bytes");
        }
        const std::uint8_t part = ReadByte();
        length |= static_cast<std::uint32_t>(part & 0x7F) << shift;
        if ((part & 0x80) == 0) {
            // The fifth byte lands at bit 28. More than three bits there would set bit 31 or be
            // shifted out, so the length would no longer fit a positive Int32.
            if (shift == 28 && part > 0x07) {
                FailAt(start, "string length exceeds 2147483647");
            }
            break;
        }
    }
    // Checked before the string is built, so a false length cannot cause a large allocation.
    Need(length, "a string");
    std::string text(reinterpret_cast<const char*>(bytes_.data() + offset_), length);
    if (const std::size_t bad = Utf8::FindInvalid(text); bad != Utf8::kValid) {
        // `bad` is an index into the text, and the offset still points at the text's first byte,
        // so the sum is the place in the stream.
        FailAt(offset_ + bad, "string is not valid UTF-8");
    }
    offset_ += length;
    return text;
}

// The cast to the enumeration happens only for listed codes. A new type needs its code here and a
// case in ReadPrimitive.
NrbfPrimitiveType NrbfByteReader::ReadPrimitiveType() {
    const std::uint8_t code = ReadByte();
    switch (code) {
        case 1:
        case 2:
        case 6:
        case 7:
        case 8:
        case 9:
        case 10:
        case 11:
        case 14:
        case 15:
        case 16:
            return static_cast<NrbfPrimitiveType>(code);
        default:
            FailAt(offset_ - 1, "unsupported primitive type " + std::to_string(code));
    }
}

// The casts to exact widths choose the alternative that NrbfValue holds, so each must match the
// type being read.
NrbfValue NrbfByteReader::ReadPrimitive(NrbfPrimitiveType type) {
    using P = NrbfPrimitiveType;
    switch (type) {
        case P::Boolean:
            // As the platform's own reader does: any byte but 0 is true.
            return ReadByte() != 0;
        case P::Byte:
            return static_cast<std::uint8_t>(ReadLittleEndian(1));
        case P::SByte:
            return static_cast<std::int8_t>(ReadLittleEndian(1));
        case P::Int16:
            return static_cast<std::int16_t>(ReadLittleEndian(2));
        case P::UInt16:
            return static_cast<std::uint16_t>(ReadLittleEndian(2));
        case P::Int32:
            return static_cast<std::int32_t>(ReadLittleEndian(4));
        case P::UInt32:
            return static_cast<std::uint32_t>(ReadLittleEndian(4));
        case P::Int64:
            return static_cast<std::int64_t>(ReadLittleEndian(8));
        case P::UInt64:
            return ReadLittleEndian(8);
        case P::Single:
            // Reinterprets the bits instead of converting the number, so the float comes out
            // exactly as it was stored.
            return std::bit_cast<float>(static_cast<std::uint32_t>(ReadLittleEndian(4)));
        case P::Double:
            return std::bit_cast<double>(ReadLittleEndian(8));
    }
    Fail("unsupported primitive type");
}

}  // namespace platform
