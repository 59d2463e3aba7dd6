#pragma once

#include <functional>

#include "platform/core/Signal.h"

namespace Dusklore {

// The notification raised when stealth mode is switched, with the new value. Handlers run in
// the order they were added, each for as long as the connection returned for it lives. It
// starts with one handler that does nothing, so raising it never needs a test for emptiness.
class OnTurtleSetDelegate {
  public:
    using Handler = std::function<void(bool enabled)>;

    OnTurtleSetDelegate();

    [[nodiscard]] platform::Connection Add(Handler handler);
    void operator()(bool enabled) const;
    int HandlerCount() const { return signal_.HandlerCount(); }

  private:
    platform::Signal<bool> signal_;
    platform::Connection doNothing_;
};

}  // namespace Dusklore
