#pragma once

namespace Dusklore {

// A living thing: enemies eat it, kill zones kill it, exits let it win.
class ILiveable {
  public:
    virtual ~ILiveable() = default;
    virtual bool IsAlive() = 0;
    virtual void Die() = 0;
    virtual void Win() = 0;
};

}  // namespace Dusklore
