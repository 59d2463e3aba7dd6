#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/core/Result.h"

namespace platform {

// Where a value sits in a JSON file: the file and a JSON pointer into it ("/objects/0/name",
// empty for the whole document). Every message about data read from JSON has one shape,
// "<file>: <pointer>: <message>", or "<file>: <message>" for the whole document.
class JsonPlace {
  public:
    JsonPlace(std::string file, std::string pointer)
        : file_(std::move(file)), pointer_(std::move(pointer)) {}

    const std::string& File() const { return file_; }
    const std::string& Pointer() const { return pointer_; }

    std::string Describe(std::string_view message) const;
    Status Fail(std::string_view message) const { return Status::Failure(Describe(message)); }

    // The pointer of a member or an item below `pointer` ('~' and '/' in keys escaped).
    static std::string MemberPointer(const std::string& pointer, std::string_view key);
    static std::string ItemPointer(const std::string& pointer, std::size_t index);

  private:
    std::string file_;
    std::string pointer_;
};

}  // namespace platform
