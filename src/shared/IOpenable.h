#pragma once

namespace Dusklore {

// Something a switch opens and closes.
class IOpenable {
  public:
    virtual ~IOpenable() = default;
    virtual void Open(bool open) = 0;
};

}  // namespace Dusklore
