#pragma once

#include <stdexcept>

namespace platform {

// Raised by JsonFields when a JSON document does not have the expected shape; the message
// names the place. Parsers catch it at their boundary and return a failed result.
class JsonShapeError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace platform
