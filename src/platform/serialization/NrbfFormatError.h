#pragma once

#include <stdexcept>
#include <string>

namespace platform {

// Raised inside the reader when the stream breaks a rule; the reader turns it into its failed
// result, so it never leaves NrbfReader::Read.
class NrbfFormatError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace platform
