#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/core/Result.h"
#include "platform/serialization/NrbfValue.h"

namespace platform {

// Reads one MS-NRBF stream (header, records, message end) into the value model and returns its
// root. References are resolved both ways, so a slot that the stream shares (a string or array
// referred to twice) comes back as one shared pointer.
//
// Safe on hostile input: every length is checked against the bytes left before anything is
// allocated; record and primitive types outside the plain-record set, dangling and duplicate
// ids, reference cycles, nesting deeper than kMaxDepth, more than kMaxArraySlots array slots in
// all and bytes after the message end are refused. Every failure is one message naming the
// byte offset; nothing is thrown out of Read.
class NrbfReader {
  public:
    static constexpr std::size_t kMaxDepth = 64;
    static constexpr std::size_t kMaxArraySlots = std::size_t{1} << 18;

    static Result<NrbfValue> Read(std::span<const std::uint8_t> bytes);
};

}  // namespace platform
