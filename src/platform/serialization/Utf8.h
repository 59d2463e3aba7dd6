#pragma once

#include <cstddef>
#include <string_view>

namespace platform {

// Strict UTF-8 check: overlong forms, surrogates and code points past U+10FFFF are invalid.
class Utf8 {
  public:
    static constexpr std::size_t kValid = static_cast<std::size_t>(-1);

    // Byte index of the first malformed sequence, or kValid.
    static std::size_t FindInvalid(std::string_view text);
};

}  // namespace platform
